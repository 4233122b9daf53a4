#include "game/scenes/SceneKit.h"

#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/AsteroidTemplates.h"
#include "game/contact/BufferControl.h"
#include "game/contact/TemplateControl.h"
#include "game/generation/ModelScene.h"

namespace game {

void CreateModelBuilders() {
  CreateModelScene();
  engine::CreateObject("BufferControl")->AddComponent<BufferControl>();
  auto* asteroids = engine::CreateObject("AsteroidCreator")->AddComponent<AsteroidCreator>();
  asteroids->AsteroidTemplate = AsteroidTemplates::LooseAsteroid();
  asteroids->Asteroid_S_RotateTemplate = AsteroidTemplates::SolarZone();
  asteroids->Asteroid_SS_RotateTemplate = AsteroidTemplates::BodyZone();
  engine::Object* effects = engine::CreateObject("TemplateControl");
  auto* templates = effects->AddComponent<TemplateControl>();
  templates->otherZone = engine::CreateObject("OtherZone", &effects->transform());
  templates->playerRadarZone = engine::CreateObject("RadarZone", &effects->transform());
}

} // namespace game
