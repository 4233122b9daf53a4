// Mass, hit points, absorbed material and damage of a body.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/contact/BodyEvents.h"
#include "game/contact/EffectControl.h"
#include "game/contact/PlanetBody.h"
#include "game/contact/TemplateControl.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// A sum kept within 0..kMaxMass: an overflow (a negative result) or anything above the cap becomes the cap.
std::int32_t CappedSum(std::int32_t a, std::int32_t b) {
  // Summed in 64 bits so that the range test sees the true result. 900,000,000 + 200,000,000 comes
  // back as 1,000,000,000.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum < 0 || sum > KindRules::kMaxMass) return KindRules::kMaxMass;
  return static_cast<std::int32_t>(sum);
}

std::int32_t CeilTimes(float factor, std::int32_t value) {
  const float v = std::ceil(factor * static_cast<float>(value));
  // The upper bound is the largest float below 2^31. Converting anything larger to a 32-bit
  // integer would be undefined.
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0f, 2147483520.0f));
}

// The level a collapsed body of a system built from a level code gets: the code's own level when the code is above
// the kind's base, else a draw from 1..drawnUpTo. Other kinds take the code as it is.
std::int32_t LevelOfCode(const PlanetSystem& p, std::int32_t code, int drawnUpTo) {
  const std::int32_t codeBase = KindRules::Of(p.type()).levelCodeBase;
  if (codeBase == 0) return code;
  // For a black hole, whose base is 60, code 63 means level 3, while code 60 or lower leads to a
  // draw. This reverses PlanetLevel::LevelCode.
  return code > codeBase ? code - codeBase : engine::Random::Range(1, drawnUpTo + 1);
}

} // namespace

void PlanetSystem::ConfigInitialMass() {
  auto d = GetDetail();
  if (!d) return;
  std::int32_t subType = 0;
  // Only a forming body has a target kind; the others pass 0.
  if (auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(d)) subType = forming->targetPlanet;
  d->parameter->mass = PlanetLevel::InitialMass(d->type, subType);
}

void PlanetSystem::ConfigMassWithLevel(std::int32_t level, bool isRandomMass, std::int32_t shift) {
  auto d = GetDetail();
  if (!d) return;
  level = LevelOfCode(*this, level, 5);
  std::int32_t mass = PlanetLevel::Mass(d->type, level);
  if (isRandomMass) {
    float factor;
    if (shift == -1)
      factor = engine::Random::Range(0.8f, 0.9f);
    else if (shift == 1)
      factor = engine::Random::Range(1.1f, 1.2f);
    else
      factor = engine::Random::Range(0.9f, 1.1f);
    // Level mass 200 with a factor of 0.85 becomes 170. Fractions round up, so a positive mass
    // never drops to 0.
    mass = CeilTimes(factor, mass);
  }
  // Only mass is written here, as in the other two mass set-up methods. HP keeps its old value
  // until ConfigFullHP copies the mass over.
  d->parameter->mass = mass;
}

void PlanetSystem::ConfigRandomMassWithMaxLevel(std::int32_t maxLevel) {
  auto d = GetDetail();
  if (!d) return;
  maxLevel = LevelOfCode(*this, maxLevel, 7);
  const std::int32_t level = engine::Random::Range(1, maxLevel + 3);
  const float factor = engine::Random::Range(0.9f, 1.1f);
  d->parameter->mass = CeilTimes(factor, PlanetLevel::Mass(d->type, level));
}

void PlanetSystem::ConfigFullHP() {
  if (info) info->parameter->HP = info->parameter->mass;
}

void PlanetSystem::AddPlanetMass(std::int32_t addedMass) {
  if (addedMass <= 0 || !info) return;
  // Mass has to grow before HP, because AddPlanetHP cuts HP off at the mass. At 100 mass and 100
  // HP, adding 20 gives 120 for both; in the other order HP would stay at 100.
  info->parameter->mass = CappedSum(info->parameter->mass, addedMass);
  AddPlanetHP(addedMass);
}

void PlanetSystem::AddPlanetHP(std::int32_t addHP) {
  if (!info) return;
  GameDefine::GameParameter& p = *info->parameter;
  p.HP = CappedSum(p.HP, addHP);
  if (p.HP > p.mass) p.HP = p.mass;
}

void PlanetSystem::AbsorbAsteroid(std::int32_t mass) {
  if (mass <= 0 || !info) return;
  SolarSystem* solar = mySolar();
  const bool gathering = solar && solar->hasSolarAbsorb();
  // The draw happens only while the system is gathering. In the other four cases of five the
  // body's own AbsorbIndex decides.
  if (gathering && engine::Random::Range(0, 5) == 0) {
    solar->AddAsteroidMass(mass);
  } else {
    const std::int32_t absorbIndex = info->parameter->AbsorbIndex;
    if (absorbIndex == 0) {
      AddPlanetMass(mass);
      BodyEvents::Absorbed().Raise(*this, mass);
      if (isFormingStar())
        if (auto* forming = object().GetComponentInChildren<FormingPlanetControl>(true)) forming->AddDisplayMass(mass);
      // This branch has raised its event already; returning here keeps the raise at the end from
      // reporting the same material twice.
      return;
    }
    if (absorbIndex == 1) {
      AddAsteroidMass(mass, 0);
    } else {
      if (!gathering) return; // growth stopped and nothing gathering: the material is lost
      // A body that has stopped growing sends on what the one-in-five draw left to it, so while
      // the system gathers, all its material goes to the belt.
      solar->AddAsteroidMass(mass);
    }
  }
  BodyEvents::Absorbed().Raise(*this, mass);
}

void PlanetSystem::UpgradePlanet(float size) {
  if (!info) return;
  // Stored before anything else because the ring and zone updates below compute from info->size.
  info->size = size;
  object().SendMessage("PlanetUpgrade", engine::Arg(size));
  // Follows the message so that a collision part replaced by one of its handlers gets its
  // callbacks again.
  BindPlanetBody();
  UpdateRingSize();
  UpdateSubPlanetOrbit();
  UpdateAsteroidOrbit();
}

void PlanetSystem::DamageByOthers(std::int32_t damage) {
  // A body that has already gone down must not raise Destroyed or explode a second time, even if
  // several hits land in one frame.
  if (isDestroy() || !info) return;
  GameDefine::GameParameter& p = *info->parameter;
  if (damage < 0) {
    p.HP = 0;
  } else {
    const std::int64_t hp = static_cast<std::int64_t>(p.HP) - damage;
    p.HP = static_cast<std::int32_t>(std::max<std::int64_t>(hp, INT32_MIN));
  }
  if (p.HP > 0) return;
  p.HP = 0;
  // Raised while the object is still active, so listeners meet the body before isDestroy turns
  // true. A damage of exactly -1 reports 1; any other cause reports the kind's destroyedGP.
  BodyEvents::Destroyed().Raise(*this, damage == -1 ? 1 : KindRules::Of(info->type).destroyedGP);
  object().SetActive(false);
  // Works on the deactivated body, since it needs only the position and the mass, which damage
  // leaves untouched.
  ExplosionEffect();
}

void PlanetSystem::DamageByOtherPlanet(PlanetSystem* planet) {
  if (!planet || !planet->info) return;
  const GameDefine::GameParameter& other = *planet->info->parameter;
  // Mass 200 and HP 100 give 300 / 30 = 10. Over a frame of 0.02 s that is 0.2, rounded up to 1
  // HP. A sum below 30 divides to 0 and does no damage.
  const std::int64_t life = (static_cast<std::int64_t>(other.mass) + other.HP) / 30;
  DamageByOthers(
      CeilTimes(engine::Time::deltaTime(), static_cast<std::int32_t>(std::min<std::int64_t>(life, INT32_MAX))));
}

void PlanetSystem::DamageByBlackHole() {
  if (isDestroy() || !info) return;
  info->parameter->HP = 0;
  object().SetActive(false);
}

void PlanetSystem::ExplosionEffect() {
  if (!info) return;
  const glm::vec3 position = transform().position();
  if (AsteroidCreator* creator = AsteroidCreator::share()) {
    float low = 1.5f, high = 4.0f;
    // Tested ahead of the player check, so a neutron star or black hole in the player's system
    // also gets the widest range.
    if (isNeutronPlanet() || isBlackHole()) {
      low = 7.0f;
      high = 10.0f;
    } else if (isPlayers()) {
      low = 3.5f;
      high = 6.0f;
    }
    creator->CreateAsteroidExplosion(position, engine::Random::Range(low, high), info->parameter->mass);
  }
  if (TemplateControl* templates = TemplateControl::share())
    if (EffectControl* effect = templates->GetExplosion(isSun() || isNeutronPlanet() ? 6 : 5)) {
      effect->transform().SetPosition(position);
      effect->Play();
    }
}

} // namespace game
