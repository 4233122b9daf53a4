#include "game/model/SolarLoader.h"

#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/bodies/SolarFactory.h"
#include "game/core/FileData.h"
#include "game/model/SolarSystem.h"

#include <fmt/format.h>

namespace game {
namespace {

// .NET's "00" pattern: at least two digits, the sign in front.
std::string TwoDigits(int index) {
  if (index < 0) return fmt::format("-{:02}", -static_cast<long long>(index));
  return fmt::format("{:02}", index);
}

} // namespace

std::string SolarLoader::FileName(int index) { return "Solar-" + TwoDigits(index); }

std::string SolarLoader::DisplayFileName(int index, std::string_view solarText) {
  return fmt::format("{} {}", solarText, TwoDigits(index));
}

std::optional<SolarData> SolarLoader::Load(int index) {
  const std::string name = FileName(index);
  if (!FileData::IsFileExist(name)) return std::nullopt;
  return FileData::Load<SolarData>(name);
}

void SolarLoader::Delete(int index) { FileData::DeleteFile(FileName(index)); }

engine::Ref<SolarSystem> SolarLoader::share;

bool SolarLoader::lastSaveFailed = false;

bool SolarLoader::Save(SolarSystem& solar, int index) {
  const bool saved = FileData::Save(FileName(index), SolarSystem::GenetateSolarSystemData(solar));
  if (!saved)
    engine::Log::Error("the system was not saved to {}.bytes (see above); the file keeps what it held, and the next "
                       "save tries again",
                       FileName(index));
  lastSaveFailed = !saved;
  return saved;
}

SolarSystem* SolarLoader::CreateStarterSolar() {
  SolarFactory* creator = SolarFactory::share();
  SolarSystem* s = creator ? creator->CreateEmptySolarSystem() : nullptr;
  if (!s) {
    engine::Log::Error("SolarLoader: no system builder in the scene; no starter system");
    return nullptr;
  }
  s->CreateNewOrbit();
  s->AddFormingPlanet(PlanetCreator::CreateFormingPlanetDetail(0), 0);
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  return s;
}

} // namespace game
