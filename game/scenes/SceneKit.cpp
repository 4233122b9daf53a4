/*
 * Puts together groups of engine objects that the scene builders share. Each function creates
 * named objects, adds their components and fills in the components' fields straight away, so a
 * component is fully wired by the time the function returns. The galaxy's camera, star parent and
 * background component hang from one root object, and the component holds references to the other
 * two.
 */
#include "game/scenes/SceneKit.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/AsteroidTemplates.h"
#include "game/bodies/GalaxyBackground.h"
#include "game/contact/BufferControl.h"
#include "game/contact/TemplateControl.h"
#include "game/generation/ModelScene.h"
#include "game/generation/RandomSolar.h"

namespace game {

namespace {
constexpr glm::vec4 kDeepSpace{0.004f, 0.006f, 0.02f, 1.0f};
} // namespace

void CreateModelBuilders() {
  CreateModelScene();
  engine::CreateObject("BufferControl")->AddComponent<BufferControl>();
  auto* asteroids = engine::CreateObject("AsteroidCreator")->AddComponent<AsteroidCreator>();
  asteroids->AsteroidTemplate = AsteroidTemplates::LooseAsteroid();
  asteroids->Asteroid_S_RotateTemplate = AsteroidTemplates::SolarZone();
  asteroids->Asteroid_SS_RotateTemplate = AsteroidTemplates::BodyZone();
  engine::Object* effects = engine::CreateObject("TemplateControl");
  auto* templates = effects->AddComponent<TemplateControl>();
  // Both zones are children of the effects object, so they follow its transform, and the component
  // reaches them through these two fields.
  templates->otherZone = engine::CreateObject("OtherZone", &effects->transform());
  templates->playerRadarZone = engine::CreateObject("RadarZone", &effects->transform());
}

void CreateArcadeBuilders() { engine::CreateObject("RandomSolar")->AddComponent<RandomSolar>(); }

GalaxyBackground* CreateGalaxyBackground(engine::Object* followTarget) {
  engine::Object* root = engine::CreateObject("Galaxy");
  engine::Object* camObject = engine::CreateObject("GalaxyCam", &root->transform());
  auto* cam = camObject->AddComponent<engine::Camera>();
  // Without perspective, a star's size on screen does not depend on its distance from the camera.
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(10.0f);
  cam->SetClipPlanes(0.3f, 100.0f);
  cam->SetDepth(-10.0f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(kDeepSpace);
  // The mask takes the layer's name from GalaxyBackground, so a renamed layer needs a change in
  // one place only.
  cam->SetCullingMask(engine::Layers::GetMask({GalaxyBackground::kLayerName}));
  engine::Object* area = engine::CreateObject("StarArea", &root->transform());
  // A depth of 10 lies between the clip planes at 0.3 and 100; moved outside them, the area would
  // not be drawn.
  area->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 10.0f));

  auto* galaxy = root->AddComponent<GalaxyBackground>();
  galaxy->starTemplate = GalaxyBackground::StarTemplate();
  galaxy->starArea = area;
  galaxy->cam = cam;
  galaxy->followTarget = followTarget;
  galaxy->moveRatio = 10.0f;
  galaxy->maxNumber = 12;
  galaxy->minSizeRange = 0.15f;
  galaxy->maxSizeRange = 0.45f;
  return galaxy;
}

} // namespace game
