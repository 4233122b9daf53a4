#include "game/bodies/AsteroidTemplates.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidControl.h"

#include <memory>

namespace game::AsteroidTemplates {

namespace {

// Fixed seeds: every copy of a template shares one rock, and runs repeat.
constexpr uint32_t kLooseRockSeed = 0xA57E01u;
constexpr uint32_t kBeltRockSeed = 0xA57E02u;
constexpr uint32_t kZoneRockSeed = 0xA57E03u;

std::shared_ptr<engine::Material> RockMaterial() {
  static std::shared_ptr<engine::Material> material = [] {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetName("AsteroidRock");
    m->SetColor(glm::vec4(0.46f, 0.42f, 0.38f, 1.0f));
    return m;
  }();
  return material;
}

// The rocks of belts and zones: the same colour, lit by the star the zone circles (its centre) and glowing at the
// rim when seen against it. One material for every zone: each zone is one mesh, drawn in one call.
std::shared_ptr<engine::Material> ZoneMaterial() {
  static std::shared_ptr<engine::Material> material = [] {
    auto m = std::make_shared<engine::Material>("Belt");
    m->SetName("AsteroidZoneRock");
    m->SetColor(glm::vec4(0.46f, 0.42f, 0.38f, 1.0f));
    return m;
  }();
  return material;
}

// A loose asteroid is seen alone and larger: a chipped icosahedron, subdivided once.
std::shared_ptr<engine::Mesh> Rock(uint32_t seed, float radius, int subdivisions) {
  auto mesh = engine::MeshGen::RockPiece(radius, seed, 0.35f, subdivisions);
  mesh->SetName("AsteroidRock");
  return mesh;
}

// Zone pieces are a few pixels across and drawn 400 to a mesh: a pebble of six corners each, so a belt costs few
// vertices to draw and little to redraw. A little larger than the rounder rock it stands for, so that it covers
// as many pixels.
std::shared_ptr<engine::Mesh> ZonePiece(uint32_t seed) {
  auto mesh = engine::MeshGen::Pebble(0.62f, seed, 0.35f);
  mesh->SetName("AsteroidRock");
  return mesh;
}

// A zone: the root turns nothing itself; Image carries the tilt, turns, and holds the one combined mesh; the hidden
// ReferenceRock is moved to each new piece's place and copied into that mesh.
void BuildZone(engine::Object& root, const std::shared_ptr<engine::Mesh>& rock, float rockScale) {
  auto* zone = root.AddComponent<AsteroidAreaRotate>();

  engine::Object* image = engine::CreateObject("Image", &root.transform());
  auto* imageMesh = image->AddComponent<engine::MeshFilter>();
  imageMesh->SetMesh(std::make_shared<engine::Mesh>("CombinedMess"));
  image->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ZoneMaterial());

  engine::Object* reference = engine::CreateObject("ReferenceRock", &root.transform());
  reference->transform().SetLocalScale(rockScale);
  auto* referenceMesh = reference->AddComponent<engine::MeshFilter>();
  referenceMesh->SetSharedMesh(rock);
  reference->SetActive(false);

  zone->image = image;
  zone->imageMesh = imageMesh;
  zone->referenceMesh = referenceMesh;
}

} // namespace

const engine::Prefab& LooseAsteroid() {
  static const engine::Prefab prefab("Asteroid", [](engine::Object& root) {
    // A small one on screen is drawn with the plain icosahedron of the same corners.
    static const std::shared_ptr<engine::Mesh> rock = [] {
      auto mesh = Rock(kLooseRockSeed, 0.3f, 1);
      mesh->SetDetailLevels({{Rock(kLooseRockSeed, 0.3f, 0), 40.0f}});
      return mesh;
    }();
    // The collider's radius follows this scale (x 0.35) when the asteroid is configured.
    root.transform().SetLocalScale(1.0f);
    root.SetLayer(engine::Layers::NameToLayer(AsteroidControl::kLayerName));
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(0.35f);

    engine::Object* image = engine::CreateObject("Image", &root.transform());
    image->AddComponent<engine::MeshFilter>()->SetSharedMesh(rock);
    image->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(RockMaterial());

    engine::Object* lightObject = engine::CreateObject("CaptureLight", &root.transform());
    lightObject->transform().SetLocalPosition(glm::vec3(0.0f, 0.6f, 0.0f));
    auto* light = lightObject->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(glm::vec4(0.35f, 0.85f, 1.0f, 1.0f));
    light->SetRange(1.6f);
    light->SetIntensity(2.0f);
    lightObject->SetActive(false);

    auto* control = root.AddComponent<AsteroidControl>();
    control->image = image;
    control->effect = light;
    control->sphere = sphere;
  });
  return prefab;
}

const engine::Prefab& SolarZone() {
  static const engine::Prefab prefab("Asteroid_S_Rotate", [](engine::Object& root) {
    static const std::shared_ptr<engine::Mesh> rock = ZonePiece(kBeltRockSeed);
    BuildZone(root, rock, 0.22f);
  });
  return prefab;
}

const engine::Prefab& BodyZone() {
  static const engine::Prefab prefab("Asteroid_SS_Rotate", [](engine::Object& root) {
    static const std::shared_ptr<engine::Mesh> rock = ZonePiece(kZoneRockSeed);
    BuildZone(root, rock, 0.07f);
  });
  return prefab;
}

} // namespace game::AsteroidTemplates
