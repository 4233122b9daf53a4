#pragma once
// The root of one saved solar system: its orbits, the bodies on each orbit and the system's asteroid belts. A save
// slot file and a packaged preset each hold one SolarData.
#include "game/core/GameDefine.h"

#include <optional>
#include <string>

namespace game {

struct SolarData {
  std::vector<std::shared_ptr<GameDefine::OrbitDetail>> orbits;             // orbit 0 first
  std::vector<GameDefine::List<GameDefine::MainPlanetDetail>> orbitPlanets; // same length as orbits
  std::optional<GameDefine::List<GameDefine::AsteroidData>> asteroids;      // the system's belts; may be absent

  SolarData() = default;
  // A root for number orbits: both arrays of that length, orbits unset, every orbit's body list empty.
  explicit SolarData(int number);

  // Reads or writes the packaged preset "Data/SolarData/" + name (FileData::LoadResources / SaveResources).
  static std::optional<SolarData> LoadResources(const std::string& name);
  static bool SaveResources(const std::string& name, const SolarData& data);
};

} // namespace game
