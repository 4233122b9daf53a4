#include "game/model/SolarLoader.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/bodies/SolarFactory.h"
#include "game/core/FileData.h"
#include "game/core/SaveFormat.h"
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

namespace {
// The save file bytes of the system a failed save of this run could not write, and its slot.
struct Unsaved {
  int index = -1;
  std::string bytes;
};
Unsaved& Held() { return engine::Runtime::Current().State<Unsaved>(); }
} // namespace

std::optional<SolarData> SolarLoader::Load(int index) {
  if (Held().index == index && !Held().bytes.empty()) {
    // (A system that would not read back, refused by the save for that, is not held: the file is used.)
    if (std::optional<SolarData> held = SaveFormat::Read(Held().bytes)) {
      engine::Log::Warning("{}: the system a failed save could not write is used (it is written at the next save)",
                           FileName(index));
      return held;
    }
  }
  const std::string name = FileName(index);
  if (!FileData::IsFileExist(name)) return std::nullopt;
  return FileData::Load<SolarData>(name);
}

void SolarLoader::Delete(int index) {
  if (Held().index == index) ForgetUnsaved();
  FileData::DeleteFile(FileName(index));
}

namespace {
struct LiveSystem {
  engine::Ref<SolarSystem> solar;
};
} // namespace

engine::Ref<SolarSystem>& SolarLoader::share() { return engine::Runtime::Current().State<LiveSystem>().solar; }

namespace {
struct SaveOutcome {
  bool lastSaveFailed = false;
};
} // namespace

bool& SolarLoader::lastSaveFailed() { return engine::Runtime::Current().State<SaveOutcome>().lastSaveFailed; }

void SolarLoader::ForgetUnsaved() {
  Held() = {};
  lastSaveFailed() = false;
}

bool SolarLoader::Save(SolarSystem& solar, int index) {
  const SolarData data = SolarSystem::GenetateSolarSystemData(solar);
  const bool saved = FileData::Save(FileName(index), data);
  if (saved && Held().index == index) ForgetUnsaved();
  if (!saved) Held() = {index, SaveFormat::Write(data)};
  if (!saved)
    engine::Log::Error("the system was not saved to {}.bytes (see above); the file keeps what it held, and the next "
                       "save tries again",
                       FileName(index));
  lastSaveFailed() = !saved;
  return saved;
}

bool SolarLoader::SaveOrNothing(SolarSystem& solar, int index) {
  const bool saved = FileData::Save(FileName(index), SolarSystem::GenetateSolarSystemData(solar));
  // What the slot held before (even a system held after a failed save) is replaced only by a written one.
  if (saved && Held().index == index) ForgetUnsaved();
  if (!saved) engine::Log::Error("the system was not saved to {}.bytes (see above); nothing is kept", FileName(index));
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
