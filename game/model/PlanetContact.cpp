/*
 * Turns collider contacts into growth, damage, captures and sparks. OnEnter sorts a new contact
 * into asteroid, devouring or overlap, and OnStay repeats the overlap part alone. Each call works
 * from the side of the body it was given, so the other body's share comes from its own calls. The
 * body's effectCount carries the spark rhythm from one step to the next.
 */
#include "game/model/PlanetContact.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/bodies/AsteroidControl.h"
#include "game/bodies/BlackHoleControl.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/contact/BodyEvents.h"
#include "game/contact/EffectControl.h"
#include "game/contact/PlanetBody.h"
#include "game/contact/PlanetImpactEffect.h"
#include "game/contact/TemplateControl.h"
#include "game/model/PlanetSystem.h"

#include <cstdint>

namespace game {

namespace {

constexpr int kAsteroidStrike = 0; // explosion of an asteroid striking a body

// ceil(value / divisor) for a non-negative value, without overflow.
std::int32_t CeilDiv(std::int32_t value, std::int32_t divisor) {
  // 10 / 6 gives 15 / 6 = 2; any positive value gives at least 1, and 0 gives 0.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(value) + divisor - 1) / divisor);
}

// The effect is moved before it plays, so it starts at the strike and not where it was last used.
void Explode(int index, const glm::vec3& position) {
  TemplateControl* templates = TemplateControl::share();
  if (!templates) return;
  if (EffectControl* effect = templates->GetExplosion(index)) {
    effect->transform().SetPosition(position);
    effect->Play();
  }
}

// The body behind another collider when it belongs to a system other than mine's, else nullptr.
PlanetSystem* OtherSystemsBody(const PlanetSystem& mine, engine::Collider& other) {
  auto* otherBody = other.object().GetComponent<PlanetBody>();
  PlanetSystem* theirs = otherBody ? otherBody->planet() : nullptr;
  if (!theirs || !theirs->info || mine.isSameSolar(theirs)) return nullptr;
  return theirs;
}

} // namespace

void PlanetContact::OnEnter(PlanetBody& body, engine::Collider& other) {
  if (!BodyEvents::IsArcadeRunning()) return;
  PlanetSystem* mine = body.planet();
  if (!mine || !mine->info) return;
  if (auto* asteroid = other.object().GetComponent<AsteroidControl>()) {
    if (!asteroid->absorbed) TakeAsteroid(*mine, *asteroid);
    return;
  }
  PlanetSystem* theirs = OtherSystemsBody(*mine, other);
  if (!theirs) return;
  // When both are black holes, each one's own call reaches Devour, and the mass test there settles
  // which of them gains.
  if (mine->isBlackHole()) {
    Devour(*mine, *theirs);
    return;
  }
  // Only the other one a black hole: its own collision part devours this body.
  if (theirs->isBlackHole()) return;
  // Starting from 0 makes a new contact spark at once, if this body is not the smaller.
  body.effectCount = 0;
  Overlap(body, *mine, *theirs);
}

void PlanetContact::OnStay(PlanetBody& body, engine::Collider& other) {
  if (!BodyEvents::IsArcadeRunning()) return;
  PlanetSystem* mine = body.planet();
  if (!mine || !mine->info || mine->isBlackHole()) return;
  PlanetSystem* theirs = OtherSystemsBody(*mine, other);
  // A body destroyed earlier in this same step hurts nobody any more.
  if (!theirs || theirs->isBlackHole() || theirs->isDestroy()) return;
  Overlap(body, *mine, *theirs);
}

void PlanetContact::Overlap(PlanetBody& body, PlanetSystem& mine, PlanetSystem& other) {
  if (body.effectCount == 0 && mine.info->size >= other.info->size) PlaceSpark(mine, other);
  body.effectCount += 1;
  // The limit is drawn anew each step: counts 1 and 2 never wrap, 3 and 4 may, and 5 must. Sparks
  // of a lasting overlap are therefore 3 to 5 steps apart.
  if (body.effectCount >= engine::Random::Range(3, 6)) body.effectCount = 0;
  if (body.onPlanetHitPlanet) body.onPlanetHitPlanet(&other);
}

void PlanetContact::PlaceSpark(PlanetSystem& mine, PlanetSystem& other) {
  TemplateControl* templates = TemplateControl::share();
  if (!templates) return;
  if (PlanetImpactEffect* marker = templates->GetImpactEffect())
    marker->ApplyEffect(mine.transform().position(), mine.info->size, other.transform().position(), other.info->size);
}

// For mass 20 a black hole gains 20 and a forming body 10, while any other body absorbs 4 and
// takes 10 damage. Halving rounds down for a forming body, so mass 1 adds 0 there.
void PlanetContact::TakeAsteroid(PlanetSystem& mine, AsteroidControl& asteroid) {
  const std::int32_t mass = asteroid.mass;
  const glm::vec3 where = asteroid.transform().position();
  if (mine.isBlackHole()) {
    mine.AddPlanetMass(mass);
    BodyEvents::Absorbed().Raise(mine, mass);
  } else if (mine.isFormingStar()) {
    const std::int32_t half = mass / 2;
    mine.AddPlanetMass(half);
    BodyEvents::Absorbed().Raise(mine, half);
    if (auto* forming = mine.object().GetComponentInChildren<FormingPlanetControl>(true)) forming->AddDisplayMass(half);
    Explode(kAsteroidStrike, where);
  } else {
    // A direct hit feeds a sixth of the rock and costs half of it in hit points.
    mine.AbsorbAsteroid(CeilDiv(mass, 6));
    mine.DamageByOthers(CeilDiv(mass, 2));
    Explode(kAsteroidStrike, where);
  }
  asteroid.BeDestroy();
}

// Of two black holes with masses 700000 and 600000, the first gains 60000 and the second's call
// returns early; at equal mass neither gains.
void PlanetContact::Devour(PlanetSystem& mine, PlanetSystem& other) {
  if (other.isBlackHole() && other.parameter().mass >= mine.parameter().mass) return;
  // The share is worked out before the capture below is handed the other body.
  const std::int32_t tenth = other.parameter().mass / 10;
  mine.AddPlanetMass(tenth);
  BodyEvents::Absorbed().Raise(mine, tenth);
  if (auto* hole = mine.object().GetComponent<BlackHoleControl>()) hole->OnCapturePlanet(other);
}

} // namespace game
