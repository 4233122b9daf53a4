/*
 * Sizes a solar system's root and turns preset names into resource paths for FileData.
 */
#include "game/core/SolarData.h"

#include "game/core/FileData.h"

namespace game {

SolarData::SolarData(int number) {
  // Clamped before the cast: -3 gives length 0, not a huge unsigned size.
  const auto n = static_cast<std::size_t>(number > 0 ? number : 0);
  orbits.resize(n);
  orbitPlanets.resize(n);
}

std::optional<SolarData> SolarData::LoadResources(const std::string& name) {
  return FileData::LoadResources<SolarData>("Data/SolarData/" + name);
}

bool SolarData::SaveResources(const std::string& name, const SolarData& data) {
  return FileData::SaveResources("Data/SolarData/" + name, data);
}

} // namespace game
