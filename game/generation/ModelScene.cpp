/*
 * Builds the objects that later create bodies and systems, and links them together. The camera
 * object and the PlanetCreator come first because the SolarCreator is given both. The returned
 * struct holds references to all three.
 */
#include "game/generation/ModelScene.h"

#include "engine/core/Prefab.h"
#include "engine/render/Texture.h"
#include "game/bodies/BodyTemplates.h"
#include "game/bodies/PlanetCreator.h"
#include "game/generation/SolarCreator.h"
#include "game/generation/SolarTemplates.h"

#include <string>

namespace game {

namespace {
std::vector<std::shared_ptr<engine::Texture>> Slots(const std::string& prefix, int count) {
  std::vector<std::shared_ptr<engine::Texture>> out;
  // Names are the prefix plus an index from 0, so "GasPlanet" with a count of 4 asks for
  // GasPlanet0 to GasPlanet3, and the index is also the slot's place in the vector.
  for (int i = 0; i < count; ++i) out.push_back(engine::TextureLibrary::Shared().Get(prefix + std::to_string(i)));
  return out;
}
} // namespace

ModelScene CreateModelScene() {
  engine::BuildBatch batch;
  ModelScene scene;
  engine::Object* cam = engine::CreateObject("CamPosition");
  cam->transform().SetLocalPosition(glm::vec3(0.0f, 10.0f, -10.0f));
  cam->transform().LookAt(glm::vec3(0.0f));
  scene.camPosition = cam;

  auto* planet = engine::CreateObject("PlanetCreator")->AddComponent<PlanetCreator>();
  planet->model = BodyTemplates();
  planet->gasPlanetTexture = Slots("GasPlanet", 4);
  planet->rockPlanetTexture = Slots("RockPlanet", 4);
  planet->rockAlphaMaskTexture = Slots("RockTopMask", 3);
  scene.planet = planet;

  auto* solar = engine::CreateObject("SolarCreator")->AddComponent<SolarCreator>();
  solar->solarTemplate = SolarSystemTemplate();
  // Both references are the objects created above, so systems made here share the same body
  // builder and camera position.
  solar->camPosition = cam;
  solar->planet = planet;
  scene.solar = solar;
  return scene;
}

} // namespace game
