#pragma once
// The level, mass and size rules of bodies. A body's level is never stored: it follows from its mass by a linear step
// per kind (base mass of level 1 plus a step per level), and its display size follows from its level up to a cap.
// The editor's level-up and the arcade's end-of-level growth both go through these rules. Stateless; the numbers
// are the kinds' rows in KindRules.
#include "game/core/GameDefine.h"
#include "game/model/KindRules.h"

#include <cstdint>

namespace game {

class PlanetSystem;

class PlanetLevel {
public:
  // Mass per level of each kind (the steps of KindRules).
  static constexpr std::int32_t SunStep = KindRules::Of(PlanetType::sun).step;
  static constexpr std::int32_t GasStep = KindRules::Of(PlanetType::gas).step;
  static constexpr std::int32_t RockStep = KindRules::Of(PlanetType::rock).step;
  static constexpr std::int32_t NeutronStep = KindRules::Of(PlanetType::neutron).step;
  static constexpr std::int32_t BlackHoleStep = KindRules::Of(PlanetType::blackhole).step;

  // Level of the body from its current mass: 0 for a forming body, 1 for kinds without levels, else >= 1.
  static std::int32_t GetLevel(const PlanetSystem& planet);
  // The same rule from a kind and a mass (the body-free form of GetLevel).
  static std::int32_t GetLevel(PlanetType type, std::int32_t mass);
  // Mass still missing to reach currentlevel + 1 (never negative; 0 for a forming body).
  static std::int32_t RequiredMassToNextLevel(const PlanetSystem& planet, std::int32_t currentlevel);
  static std::int32_t RequiredMassToNextLevel(PlanetType type, std::int32_t mass, std::int32_t currentlevel);
  // Mass that belongs to level (levels below 1 count as 1); 0 for a forming body, 10 for kinds without levels.
  static std::int32_t Mass(PlanetType type, std::int32_t level);
  // Display size of level: 0 for level <= 0 and for kinds without a size rule.
  static float GetSize(PlanetType type, std::int32_t level);
  // Initial mass of a new body; subType is a forming body's targetPlanet.
  static std::int32_t InitialMass(PlanetType type, std::int32_t subType);
  // Sets the record's size from its level; nothing for a forming body.
  static void AdjustSettingSize(PlanetSystem& planet);
  // Level code of a system's main body: the level, plus 60 for a black hole, plus 40 for a neutron star.
  static std::int32_t LevelCode(const PlanetSystem& planet);
};

} // namespace game
