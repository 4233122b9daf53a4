/*
 * Keeps a list of the stars being drained: a trigger entry adds a star with its particle stream,
 * Update moves hit points for each one, and a trigger exit stops the stream and drops the star.
 * Whether a star may be drained is decided once, on entry.
 */
#include "game/bodies/DamageField.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/contact/AbsorbEffect.h"
#include "game/contact/BodyEvents.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/contact/TemplateControl.h"
#include "game/model/FieldOwner.h"
#include "game/model/PlanetSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

// Gives null for a collider without a PlanetBody beside it, such as another gravity field or a
// beam trigger, and the callers then ignore the contact.
PlanetSystem* BodyOf(engine::Collider& other) {
  auto* body = other.object().GetComponent<PlanetBody>();
  return body ? body->planet() : nullptr;
}

void StopStream(const engine::Ref<AbsorbEffect>& stream) {
  if (AbsorbEffect* s = stream.get()) s->Stop();
}

std::int32_t DrainOf(float dt, std::int32_t drainingMass, std::int32_t starMass) {
  // With 0.02 seconds and masses 30000 and 6000 this is 0.02 x 24000 / 120 = 4. A star that has
  // outgrown the drainer gives a negative value, which the clamp raises to 1; the upper bound
  // keeps the cast within range.
  const double damage = std::ceil(static_cast<double>(dt) * (static_cast<double>(drainingMass) - starMass) / 120.0);
  return static_cast<std::int32_t>(std::clamp(damage, 1.0, 2147483647.0));
}

} // namespace

void DamageField::Awake() {
  if (!field) field = object().GetComponent<GravityField>();
}

PlanetSystem* DamageField::drainer() const { return field ? FieldPlanet(*field) : nullptr; }

void DamageField::OnTriggerEnter(engine::Collider& other) {
  if (!BodyEvents::IsArcadeRunning()) return;
  PlanetSystem* mine = drainer();
  PlanetSystem* theirs = BodyOf(other);
  if (!mine || !theirs || mine->isSameSolar(theirs)) return;
  AdsorbSeqeunce(theirs);
}

void DamageField::AdsorbSeqeunce(PlanetSystem* otherPlanet) {
  PlanetSystem* mine = drainer();
  if (!mine || !mine->info || !otherPlanet || !otherPlanet->info || !otherPlanet->isSun()) return;
  const bool drainsAnyStar = mine->isBlackHole() || mine->isNeutronPlanet();
  // Equal masses do not drain either, so of two plain stars at most the heavier one starts.
  if (!drainsAnyStar && otherPlanet->parameter().mass >= mine->parameter().mass) return;
  const int level = mine->isNeutronPlanet() ? 1 : mine->isBlackHole() ? 2 : 0;
  engine::Ref<AbsorbEffect> stream;
  if (TemplateControl* templates = TemplateControl::share()) stream = templates->GetAbsorbEffect();
  if (AbsorbEffect* s = stream.get()) {
    engine::Collider* into =
        mine->planetBody ? static_cast<engine::Collider*>(mine->planetBody->sphere.get()) : nullptr;
    s->StartAbsorb(&mine->object(), &otherPlanet->object(), level, mine->info->size, otherPlanet->info->size, into);
  }
  for (auto& entry : Effects) {
    if (entry.first.get() != otherPlanet) continue;
    // A stream left running here would never be told to stop.
    StopStream(entry.second);
    entry.second = stream;
    return;
  }
  // The entry is added even when there is no stream, since the drain itself does not depend on the
  // effect.
  Effects.emplace_back(otherPlanet, stream);
}

void DamageField::Update() {
  if (Effects.empty()) return;
  // Stars whose objects are gone take their entries with them; their streams stop by themselves.
  std::erase_if(Effects, [](const auto& entry) { return !entry.first; });
  PlanetSystem* mine = drainer();
  if (!mine || !mine->info) return;
  const float dt = engine::Time::deltaTime();
  // Indexing and rereading the size keep this loop valid should a call below change the list.
  for (size_t i = 0; i < Effects.size(); ++i) {
    PlanetSystem* star = Effects[i].first.get();
    if (!star || !star->info) continue;
    const std::int32_t damage = DrainOf(dt, mine->parameter().mass, star->parameter().mass);
    star->DamageByOthers(damage);
    mine->AddPlanetHP(damage > 2 ? damage / 3 : 1);
  }
}

// Unlike entry, this does not ask whether an arcade is running, so a star that leaves after the
// arcade has ended is still removed.
void DamageField::OnTriggerExit(engine::Collider& other) {
  PlanetSystem* theirs = BodyOf(other);
  if (!theirs) return;
  for (auto it = Effects.begin(); it != Effects.end(); ++it) {
    if (it->first.get() != theirs) continue;
    StopStream(it->second);
    Effects.erase(it);
    return;
  }
}

} // namespace game
