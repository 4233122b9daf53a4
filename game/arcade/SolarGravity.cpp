/*
 * Keeps a list of foreign bodies inside the field and acts on the systems behind them. Trigger
 * callbacks add and remove bodies, a timed routine weeds out dead ones, and Pull or Push reduces
 * the list to distinct systems, compares centre masses and gives a drift to each one light enough.
 * Config has to run first: without mySolar a body that enters is neither paid for nor listed.
 */
#include "game/arcade/SolarGravity.h"

#include "engine/physics/Collider.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/TargetMovement.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kCheckEvery = 0.1f;    // seconds
constexpr float kFieldPower = 0.25f;   // asteroid capture rate of the system's field
constexpr double kPullRatio = 1.1;     // the player's centre must be more than this times heavier to pull
constexpr double kPushRatio = 1.3;     // ... and to push
constexpr float kDriftDecay = 0.99f;   // per frame
constexpr float kSamePlace = 0.00001f; // systems closer than this get no direction

PlanetSystem* BodyOf(engine::Collider& other) {
  auto* body = other.object().GetComponent<PlanetBody>();
  return body ? body->planet() : nullptr;
}
} // namespace

void SolarGravity::Awake() {
  if (!gravity) gravity = object().GetComponent<GravityField>();
}

void SolarGravity::Config(SolarSystem* solar, float size) {
  mySolar = solar;
  if (GravityField* field = gravity.get()) {
    field->ConfigSize(size);
    field->SetMySolar(solar);
    field->power = kFieldPower;
  }
  // A second Config would otherwise leave two check loops working on the same list.
  if (check_) StopRoutine(check_);
  check_ = StartRoutine(CheckLoop());
}

void SolarGravity::OnTriggerEnter(engine::Collider& other) {
  PlanetSystem* body = BodyOf(other);
  SolarSystem* mine = mySolar.get();
  SolarSystem* theirs = body ? body->mySolar() : nullptr;
  if (!theirs || !mine || mine->isSameSolar(theirs)) return;
  if (!theirs->isContact) {
    const int bodies = theirs->TotalNumberOfPlanet();
    // A system without bodies pays nothing and can still pay when it has some.
    if (bodies != 0) {
      theirs->isContact = true;
      GameControl::AddEarnedGP(bodies);
    }
  }
  // A repeated entry of a listed body adds nothing, so the list holds bodies, not contacts.
  const bool listed = std::any_of(otherPlanets.begin(), otherPlanets.end(),
                                  [body](const engine::Ref<PlanetSystem>& p) { return p.get() == body; });
  if (!listed) otherPlanets.emplace_back(body);
}

void SolarGravity::OnTriggerExit(engine::Collider& other) {
  PlanetSystem* body = BodyOf(other);
  if (!body) return;
  std::erase_if(otherPlanets, [body](const engine::Ref<PlanetSystem>& p) { return p.get() == body; });
}

engine::Routine SolarGravity::CheckLoop() {
  for (;;) {
    co_await engine::Seconds{kCheckEvery};
    // One entry goes per pass: with nothing but three dead bodies listed, hasCaptureSolar turns
    // false on the third pass, about 0.3 s later.
    auto gone = std::find_if(otherPlanets.begin(), otherPlanets.end(),
                             [](const engine::Ref<PlanetSystem>& p) { return !p || p->isDestroy(); });
    if (gone != otherPlanets.end()) otherPlanets.erase(gone);
    hasCaptureSolar = !otherPlanets.empty();
  }
}

bool SolarGravity::Pull() { return PerfromAction(1, 0.1f); }

bool SolarGravity::Push() { return PerfromAction(-1, 0.15f); }

bool SolarGravity::PerfromAction(int direction, float forceScale) {
  if (otherPlanets.empty()) return false;
  SolarSystem* mine = mySolar.get();
  if (!mine) return false;
  const double ratio = direction == 1 ? kPullRatio : kPushRatio;
  const double myCentre = mine->CentreMass();
  std::vector<SolarSystem*> seen;
  std::vector<SolarSystem*> taken;
  for (const engine::Ref<PlanetSystem>& ref : otherPlanets) {
    PlanetSystem* body = ref.get();
    SolarSystem* theirs = body ? body->mySolar() : nullptr;
    // A system with several bodies inside is judged once; otherwise StartMove would add its drift
    // once per body.
    if (!theirs || std::find(seen.begin(), seen.end(), theirs) != seen.end()) continue;
    seen.push_back(theirs);
    // With myCentre 120, a system of centre mass 100 can be pulled (1.1 x 100 = 110) but not
    // pushed (1.3 x 100 = 130).
    if (ratio * theirs->CentreMass() < myCentre) taken.push_back(theirs);
  }
  const glm::vec3 here = mine->transform().position();
  for (SolarSystem* theirs : taken) {
    auto* drift = theirs->object().GetComponent<TargetMovement>();
    // The component is reused, so a second pull or push adds to the drift still left from the
    // first.
    if (!drift) drift = theirs->object().AddComponent<TargetMovement>();
    const glm::vec3 toward = here - theirs->transform().position();
    const float length = glm::length(toward);
    // Two systems at the same place have no direction between them; the zero vector avoids a
    // division by zero that would spoil the position.
    const glm::vec3 unit = length > kSamePlace ? toward / length : glm::vec3(0.0f);
    // With a decay of 0.99 a single drift sums to 100 times its first step: about 10 world units
    // for a pull of 0.1 and 15 for a push of 0.15.
    drift->StartMove(unit * static_cast<float>(direction) * forceScale, kDriftDecay);
  }
  return !taken.empty();
}

} // namespace game
