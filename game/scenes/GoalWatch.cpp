/*
 * Turns the live solar system and the body events into goal counts. The subscriptions made in
 * Awake count events as they happen, while Update polls on unscaled time and hands the tracker a
 * fresh shape of the system. The first poll that finds the arcade's control, level and system
 * together opens the run. From then on game time is summed and damage at the centre is remembered,
 * and OnDestroy closes the run with a verdict built from those two.
 */
#include "game/scenes/GoalWatch.h"

#include "engine/core/Time.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"

#include <algorithm>

namespace game {

GoalSystemShape GoalWatch::ShapeOf(const SolarSystem& solar) {
  GoalSystemShape s;
  // Takes the length of the list, so a null orbit that the loop skips is still counted here.
  s.orbits = static_cast<int>(solar.Orbits.size());
  for (size_t o = 0; o < solar.Orbits.size(); ++o) {
    const PlanetOrbit* orbit = solar.Orbits[o].get();
    if (!orbit) continue;
    for (const auto& ref : orbit->planetsDetail) {
      const PlanetSystem* body = ref.get();
      if (!body || body->isDestroy() || !body->info) continue;
      const auto kind = static_cast<size_t>(body->type());
      if (kind < s.bodies.size()) ++s.bodies[kind];
      if (o == 0 && body->type() == PlanetType::sun) ++s.centreStars;
      if (body->type() == PlanetType::gas && body->numberOfRing() > 0) ++s.ringedGas;
      // Sub-planets are not walked as bodies of their own: their number is added to the moon slot
      // through the body they belong to.
      s.bodies[PlanetTypeIndex::moon] += body->numberOfSubPlanet();
      const std::int64_t mass = body->info->parameter->mass;
      s.totalMass += mass;
      // The comparison is strict, so of two equally heavy bodies the one met first keeps its kind.
      if (mass > s.largestMass) {
        s.largestMass = mass;
        s.largestKind = static_cast<int>(body->type());
      }
      // A forming planet adds to the counts and masses above but is never asked for a level.
      if (body->type() != PlanetType::formingPlanet)
        s.highestLevel =
            std::max<int>(s.highestLevel, PlanetLevel::GetLevel(body->type(), body->info->parameter->mass));
    }
  }
  return s;
}

// Full hit points equal the mass, so a centre body of mass 500 with 499 HP already counts as
// damaged.
bool GoalWatch::CentreDamaged(const SolarSystem& solar) {
  if (solar.isLossMainPlanet()) return true;
  const PlanetOrbit* centre = solar.GetOrbit(0);
  if (!centre) return true; // no centre left to keep whole
  for (const auto& ref : centre->planetsDetail) {
    const PlanetSystem* body = ref.get();
    if (!body || !body->info) continue;
    if (body->isDestroy() || body->info->parameter->HP < body->info->parameter->mass) return true;
  }
  return false;
}

void GoalWatch::Awake() {
  GoalTracker::share();
  absorbed_ = BodyEvents::Absorbed().Subscribe([](PlanetSystem& body, std::int32_t) {
    if (BodyEvents::IsPlayerSolar(body.mySolar())) GoalTracker::Count(GoalCounter::asteroids);
  });
  destroyed_ = BodyEvents::Destroyed().Subscribe([](PlanetSystem& body, std::int32_t) {
    if (BodyEvents::IsArcadeRunning() && !BodyEvents::IsPlayerSolar(body.mySolar()))
      GoalTracker::Count(GoalCounter::othersDestroyed);
  });
  devoured_ = BodyEvents::Devoured().Subscribe([](PlanetSystem& blackHole, std::int32_t) {
    if (BodyEvents::IsPlayerSolar(blackHole.mySolar())) GoalTracker::Count(GoalCounter::devoured);
  });
}

void GoalWatch::Update() {
  if (inRun_) runSeconds_ += engine::Time::deltaTime();
  sincePoll_ += engine::Time::unscaledDeltaTime();
  if (sincePoll_ < kPollSeconds) return;
  sincePoll_ = 0.0f;
  Poll();
}

void GoalWatch::Poll() {
  GoalTracker& tracker = GoalTracker::share();
  SolarSystem* solar = SolarLoader::share().get();
  if (solar && !solar->isDestroy()) tracker.SeeSystem(ShapeOf(*solar));
  // The arcade: a visit begins once its level runs (the centre has just been given full hit points).
  GameControl* control = GameControl::share();
  if (!control || !control->gameLevel || !control->mySolar) return;
  if (!inRun_) {
    // Set once and never cleared, so BeginRun happens a single time per scene and runSeconds_
    // starts to grow with the next Update.
    inRun_ = true;
    tracker.BeginRun();
    // The level is sent as a bit, not a number: level 3 becomes 8, so different levels never share
    // a value.
    GoalTracker::Reach(GoalCounter::arcadeLevel, std::int64_t{1} << control->SelectedGameLevel());
  }
  // Damage sticks: once it is seen, healing the centre later in the visit does not restore the
  // undamaged verdict.
  if (!centreDamaged_ && CentreDamaged(*control->mySolar)) centreDamaged_ = true;
}

void GoalWatch::OnDestroy() {
  absorbed_.Reset();
  destroyed_.Reset();
  devoured_.Reset();
  if (inRun_ && GoalTracker::exists()) GoalTracker::share().EndRun(!centreDamaged_ && runSeconds_ >= kCleanRunSeconds);
}

} // namespace game
