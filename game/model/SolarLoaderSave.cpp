// The two slot operations that need the live model: saving a live system and building a new slot's starter system.
#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/FileData.h"
#include "game/core/SolarLoader.h"
#include "game/generation/SolarCreator.h"
#include "game/model/SolarSystem.h"

namespace game {

engine::Ref<SolarSystem> SolarLoader::share;

bool SolarLoader::Save(SolarSystem& solar, int index) {
  return FileData::Save(FileName(index), SolarSystem::GenetateSolarSystemData(solar));
}

SolarSystem* SolarLoader::CreateStarterSolar() {
  SolarCreator* creator = SolarCreator::share.get();
  SolarSystem* s = creator ? creator->CreateEmptySolarSystem() : nullptr;
  if (!s) {
    engine::Log::Error("SolarLoader: no SolarCreator in the scene; no starter system");
    return nullptr;
  }
  s->CreateNewOrbit();
  s->AddFormingPlanet(PlanetCreator::CreateFormingPlanetDetail(0), 0);
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  return s;
}

} // namespace game
