/*
 * Converts between mass, level and size by looking up the kind's row in KindRules, whose level
 * rule picks the branch. The overloads that take a body only unpack its record and pass kind and
 * mass on, giving 0 while there is no record. AdjustSettingSize chains the conversions, from mass
 * to level to size.
 */
#include "game/model/PlanetLevel.h"

#include "game/model/KindRules.h"
#include "game/model/PlanetSystem.h"

#include <algorithm>

namespace game {

std::int32_t PlanetLevel::GetLevel(PlanetType type, std::int32_t mass) {
  const KindRule& rule = KindRules::Of(type);
  // Forming and fixed kinds must leave here: a fixed row's step of 0 would be a division by zero
  // below.
  switch (rule.levels) {
  case LevelRule::forming:
    return 0;
  case LevelRule::fixed:
    return 1;
  case LevelRule::stepped:
    break;
  }
  // 64-bit difference: a mass near the int range's lower end would overflow mass - base.
  const std::int64_t q = (static_cast<std::int64_t>(mass) - rule.base) / rule.step;
  // With a base of 100 and a step of 50, mass 220 gives q = 2 and so level 3. A mass under the
  // base still counts as level 1.
  return q >= 0 ? static_cast<std::int32_t>(q + 1) : 1;
}

std::int32_t PlanetLevel::GetLevel(const PlanetSystem& planet) {
  auto d = planet.GetDetail();
  if (!d) return 0;
  return GetLevel(d->type, d->parameter->mass);
}

std::int32_t PlanetLevel::RequiredMassToNextLevel(PlanetType type, std::int32_t mass, std::int32_t currentlevel) {
  const KindRule& rule = KindRules::Of(type);
  if (rule.levels == LevelRule::forming) return 0;
  // A fixed kind's row has a step of 0: it needs only what it lacks of its base.
  const std::int64_t need = rule.base + static_cast<std::int64_t>(currentlevel) * rule.step - mass;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(need, 0, INT32_MAX));
}

std::int32_t PlanetLevel::RequiredMassToNextLevel(const PlanetSystem& planet, std::int32_t currentlevel) {
  auto d = planet.GetDetail();
  if (!d) return 0;
  return RequiredMassToNextLevel(d->type, d->parameter->mass, currentlevel);
}

std::int32_t PlanetLevel::Mass(PlanetType type, std::int32_t level) {
  const KindRule& rule = KindRules::Of(type);
  switch (rule.levels) {
  case LevelRule::forming:
    return 0;
  case LevelRule::fixed:
    return rule.base;
  case LevelRule::stepped:
    break;
  }
  const std::int64_t steps = std::max<std::int32_t>(level - 1, 0);
  // Masses are kept within the ceiling everywhere else; a huge level code must not wrap around.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(rule.base + static_cast<std::int64_t>(rule.step) * steps, KindRules::kMaxMass));
}

float PlanetLevel::GetSize(PlanetType type, std::int32_t level) {
  if (level <= 0) return 0.0f;
  const KindRule& rule = KindRules::Of(type);
  if (rule.levels != LevelRule::stepped) return 0.0f;
  const SizeRule& r = rule.size;
  const float size = r.start + r.increment * static_cast<float>(level - 1);
  return size > r.cap ? r.cap : size;
}

std::int32_t PlanetLevel::InitialMass(PlanetType type, std::int32_t subType) {
  return KindRules::InitialMass(type, subType);
}

void PlanetLevel::AdjustSettingSize(PlanetSystem& planet) {
  auto d = planet.GetDetail();
  // GetLevel gives 0 for a forming body, so without this return its size would be overwritten with
  // 0.
  if (!d || d->type == PlanetType::formingPlanet) return;
  d->size = GetSize(d->type, GetLevel(planet));
}

std::int32_t PlanetLevel::LevelCode(const PlanetSystem& planet) {
  return GetLevel(planet) + KindRules::Of(planet.type()).levelCodeBase;
}

} // namespace game
