#include "game/model/PlanetLevel.h"

#include "game/model/PlanetSystem.h"

#include <algorithm>

namespace game {
namespace {

struct LevelRule {
  std::int32_t base;
  std::int32_t step;
  float start;
  float increment;
  float cap;
};

// The five kinds with levels; nullptr for forming bodies, moons and unknown kinds.
const LevelRule* RuleOf(PlanetType type) {
  static constexpr LevelRule sun{10000, PlanetLevel::SunStep, 1.0f, 0.1f, 10.0f};
  static constexpr LevelRule gas{2500, PlanetLevel::GasStep, 0.8f, 0.05f, 3.5f};
  static constexpr LevelRule rock{1000, PlanetLevel::RockStep, 0.5f, 0.02f, 2.5f};
  static constexpr LevelRule neutron{400000, PlanetLevel::NeutronStep, 0.1f, 0.01f, 1.0f};
  static constexpr LevelRule blackhole{600000, PlanetLevel::BlackHoleStep, 0.2f, 0.01f, 1.0f};
  switch (type) {
  case PlanetType::sun:
    return &sun;
  case PlanetType::gas:
    return &gas;
  case PlanetType::rock:
    return &rock;
  case PlanetType::neutron:
    return &neutron;
  case PlanetType::blackhole:
    return &blackhole;
  default:
    return nullptr;
  }
}

constexpr std::int32_t kOtherBase = 10;

} // namespace

std::int32_t PlanetLevel::GetLevel(PlanetType type, std::int32_t mass) {
  if (type == PlanetType::formingPlanet) return 0;
  const LevelRule* rule = RuleOf(type);
  if (!rule) return 1;
  // 64-bit difference: a mass near the int range's lower end would overflow mass - base.
  const std::int64_t q = (static_cast<std::int64_t>(mass) - rule->base) / rule->step;
  return q >= 0 ? static_cast<std::int32_t>(q + 1) : 1;
}

std::int32_t PlanetLevel::GetLevel(const PlanetSystem& planet) {
  auto d = planet.GetDetail();
  if (!d) return 0;
  return GetLevel(d->type, d->parameter->mass);
}

std::int32_t PlanetLevel::RequiredMassToNextLevel(PlanetType type, std::int32_t mass, std::int32_t currentlevel) {
  if (type == PlanetType::formingPlanet) return 0;
  const LevelRule* rule = RuleOf(type);
  const std::int64_t base = rule ? rule->base : kOtherBase;
  const std::int64_t step = rule ? rule->step : 0;
  const std::int64_t need = base + static_cast<std::int64_t>(currentlevel) * step - mass;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(need, 0, INT32_MAX));
}

std::int32_t PlanetLevel::RequiredMassToNextLevel(const PlanetSystem& planet, std::int32_t currentlevel) {
  auto d = planet.GetDetail();
  if (!d) return 0;
  return RequiredMassToNextLevel(d->type, d->parameter->mass, currentlevel);
}

std::int32_t PlanetLevel::Mass(PlanetType type, std::int32_t level) {
  if (type == PlanetType::formingPlanet) return 0;
  const LevelRule* rule = RuleOf(type);
  if (!rule) return kOtherBase;
  const std::int64_t steps = std::max<std::int32_t>(level - 1, 0);
  // Masses are kept within 0..1,000,000,000 everywhere else; a huge level code must not wrap around.
  return static_cast<std::int32_t>(std::min<std::int64_t>(rule->base + rule->step * steps, 1000000000));
}

float PlanetLevel::GetSize(PlanetType type, std::int32_t level) {
  if (level <= 0) return 0.0f;
  const LevelRule* rule = RuleOf(type);
  if (!rule) return 0.0f;
  const float size = rule->start + rule->increment * static_cast<float>(level - 1);
  return size > rule->cap ? rule->cap : size;
}

std::int32_t PlanetLevel::InitialMass(PlanetType type, std::int32_t subType) {
  switch (type) {
  case PlanetType::sun:
    return 10000;
  case PlanetType::gas:
    return 2500;
  case PlanetType::rock:
    return 1000;
  case PlanetType::neutron:
    return 400000;
  case PlanetType::blackhole:
    return 600000;
  case PlanetType::formingPlanet:
    switch (subType) {
    case 1:
      return 500;
    case 2:
      return 1250;
    case 3:
      return 5000;
    default:
      return 10;
    }
  default:
    return 10;
  }
}

void PlanetLevel::AdjustSettingSize(PlanetSystem& planet) {
  auto d = planet.GetDetail();
  if (!d || d->type == PlanetType::formingPlanet) return;
  d->size = GetSize(d->type, GetLevel(planet));
}

std::int32_t PlanetLevel::LevelCode(const PlanetSystem& planet) {
  std::int32_t level = GetLevel(planet);
  if (planet.isBlackHole()) level += 60;
  if (planet.isNeutronPlanet()) level += 40;
  return level;
}

} // namespace game
