/*
 * Scatters loose asteroids as separate objects and draws each zone of rocks as one combined mesh.
 * For a loose field, ConfigAsteroidArea stores centre, speed and direction and CreateAsteroidArea
 * reads them afterwards, so the order matters; an explosion overwrites the same stored settings. A
 * zone begins in CreateAsteroidRotateArea, which fills it through AddAsteroidAt, and FitToScreen
 * and ReDrawAsteroid lead back to that method. A zone's count is the number of asteroids it stands
 * for, while pieceCap limits how many are drawn, so the two can differ.
 */
#include "game/bodies/AsteroidCreator.h"

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidControl.h"
#include "game/bodies/AsteroidTemplates.h"
#include "game/contact/BufferControl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace game {

namespace {

// A vector no longer than 1e-5 becomes zero instead of being divided by a tiny length, so the
// result is either a unit vector or exactly zero.
glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length <= 1e-5f ? glm::vec3(0.0f) : v / length;
}

// Where the next piece of a zone goes, in the zone's space; draws theta, the two signs, the spread and the height.
glm::vec3 PiecePosition(int planeType, float radius) {
  // Theta covers a quarter turn and the two signs mirror it into the other three. With radius 10,
  // theta 30 degrees, spread 1 and both signs positive, the piece lies at x = 5, z = 8.66.
  const float theta = glm::radians(engine::Random::Range(0.0f, 90.0f));
  const float xSign = engine::Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
  const float zSign = engine::Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
  float spread = 0.0f;
  float height = 0.0f;
  // Type 0 is a thin ring close to the radius, type 1 a broad belt starting at half of it, and
  // other values a disc reaching in to the centre. The last two grow thicker with the radius, but
  // only up to 6: radius 4 gives heights from -2 to 2, radius 20 from -3 to 3.
  switch (planeType) {
  case 0:
    spread = engine::Random::Range(0.91f, 1.09f);
    height = engine::Random::Range(-0.2f, 0.2f);
    break;
  case 1:
    spread = engine::Random::Range(0.5f, 1.2f);
    height = std::min(radius, 6.0f) * engine::Random::Range(-0.5f, 0.5f);
    break;
  default:
    spread = engine::Random::Range(0.0f, 1.2f);
    height = std::min(radius, 6.0f) * engine::Random::Range(-0.5f, 0.5f);
    break;
  }
  return {xSign * std::sin(theta) * radius * spread, height, zSign * std::cos(theta) * radius * spread};
}

} // namespace

AsteroidCreator::AsteroidCreator()
    : AsteroidTemplate(AsteroidTemplates::LooseAsteroid()), Asteroid_S_RotateTemplate(AsteroidTemplates::SolarZone()),
      Asteroid_SS_RotateTemplate(AsteroidTemplates::BodyZone()) {}

void AsteroidCreator::Awake() {
  Publish();
  const int asteroids = engine::Layers::NameToLayer(AsteroidControl::kLayerName);
  // A negative index means there is no such layer, and the collision matrix is then left alone.
  if (asteroids >= 0) engine::Physics::IgnoreLayerCollision(asteroids, asteroids);
}

void AsteroidCreator::OnDestroy() { Withdraw(); }

int AsteroidCreator::ExplosionPieceCount(int totalMass) {
  // The limits are tested from the largest down and are exclusive: a mass of 2000 gives 15 pieces,
  // 2001 gives 20.
  if (totalMass > 120000) return 100;
  if (totalMass > 60000) return 60;
  if (totalMass > 30000) return 50;
  if (totalMass > 10000) return 40;
  if (totalMass > 5000) return 30;
  if (totalMass > 2000) return 20;
  return 15;
}

glm::vec3 AsteroidCreator::RandomDirection() {
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float z = engine::Random::Range(-1.0f, 1.0f);
  return UnitOrZero(glm::vec3(x, 0.0f, z));
}

glm::vec3 AsteroidCreator::RandomizedDirection() const {
  // The factors are positive, so neither axis changes sign. (0.6, 0, 0.8) with factors 1.25 and
  // 0.75 becomes (0.75, 0, 0.6), normalised to about (0.78, 0, 0.62); a direction along one axis
  // comes out unchanged.
  const float a = engine::Random::Range(0.75f, 1.25f);
  const float b = engine::Random::Range(0.75f, 1.25f);
  return UnitOrZero(glm::vec3(direction.x * a, 0.0f, direction.z * b));
}

void AsteroidCreator::ConfigAsteroidLocation(engine::Transform* newLocation) {
  asteroidLocation = newLocation ? &newLocation->object() : nullptr;
}

void AsteroidCreator::ConfigAsteroidArea(const glm::vec3& newLocation, float newSpeed, const glm::vec3& newDirection) {
  location = newLocation;
  speed = newSpeed;
  direction = newDirection;
  // This compares the squared length, so 1e-10 matches the 1e-5 limit of UnitOrZero. When true,
  // CreateAsteroidArea starts every asteroid at location and draws a separate direction for each.
  isNoDirection = glm::dot(newDirection, newDirection) < 1e-10f;
}

void AsteroidCreator::ConfigAsteroidArea(const glm::vec3& newLocation, float newSpeed) {
  ConfigAsteroidArea(newLocation, newSpeed, RandomDirection());
}

engine::Object* AsteroidCreator::GetAsteroid() {
  // When a pool exists its answer is final: a null from it is passed on without trying a new copy,
  // and CreateAsteroidArea then ends the field early.
  if (BufferControl* pool = BufferControl::share()) {
    engine::Object* asteroid = pool->GetBufferObject(AsteroidTemplate);
    if (asteroid) asteroid->SetActive(true);
    return asteroid;
  }
  return engine::Instantiate(AsteroidTemplate);
}

void AsteroidCreator::CreateAsteroidArea(int numberOfAsteroid, int totalMass, float areaSize) {
  engine::Transform* parent = asteroidLocation ? &asteroidLocation->transform() : &transform();
  for (int i = 0; i < numberOfAsteroid; ++i) {
    engine::Object* asteroid = GetAsteroid();
    if (!asteroid) return;
    asteroid->transform().SetParent(parent);

    glm::vec3 position = location;
    if (!isNoDirection) {
      const float u = engine::Random::Range(-areaSize, areaSize);
      const float v = engine::Random::Range(-areaSize, areaSize);
      position = glm::vec3(location.x + u, 0.0f, location.z + v);
    }
    // Set after SetParent, so that the position holds whatever placement the parent has.
    asteroid->transform().SetPosition(position);

    // Each asteroid gets an equal share plus a random extra of up to a third of it, so the field
    // can weigh more than totalMass. For 9000 over 30 asteroids the share is 300 and the extra is
    // drawn from 0 to 100.
    const int mass = totalMass / numberOfAsteroid + engine::Random::Range(0, (totalMass / 3) / numberOfAsteroid);

    float asteroidSpeed = 0.0f;
    glm::vec3 asteroidDirection(0.0f);
    if (isNoDirection) {
      asteroidSpeed = engine::Random::Range(1.0f, speed);
      asteroidDirection = RandomDirection();
    } else {
      asteroidSpeed = engine::Random::Range(0.95f * speed, 1.05f * speed);
      asteroidDirection = RandomizedDirection();
    }

    if (auto* control = asteroid->GetComponent<AsteroidControl>())
      control->Config(asteroidSpeed, mass, asteroidDirection);
    else
      engine::Log::Error("asteroid field: template '{}' has no AsteroidControl", AsteroidTemplate.name());
  }
}

void AsteroidCreator::CreateAsteroidExplosion(const glm::vec3& newLocation, float newSpeed, int totalMass) {
  const int pieces = ExplosionPieceCount(totalMass);
  // The zero direction selects the burst from a single point. A mass of 30000 gives 40 pieces
  // sharing 6000, so each weighs 150 plus an extra drawn from 0 to 50.
  ConfigAsteroidArea(newLocation, newSpeed, glm::vec3(0.0f));
  CreateAsteroidArea(pieces, std::min(totalMass, 300000) / 5, 12.0f);
}

void AsteroidCreator::ConfigRemoveRadius(engine::Transform* target, float removeRadius) {
  // ConfigAsteroidLocation has to come first: without a parent object no loop is started, and one
  // already running is left as it is.
  if (!asteroidLocation) return;
  // A second call replaces the loop rather than doubling the removal rate.
  if (removeLoop_) StopRoutine(removeLoop_);
  removeLoop_ = StartRoutine(RemoveLoop(target ? &target->object() : nullptr, removeRadius));
}

// Wakes every 0.05 s and returns at most one asteroid. The first child is tested on each pass and
// the others in turn through i, so the cost per pass stays constant; with 400 children a full
// round takes about 20 seconds.
engine::Routine AsteroidCreator::RemoveLoop(engine::Ref<engine::Object> target, float removeRadius) {
  int i = 0;
  auto tooFar = [&](engine::Transform* child) {
    return !child->object().isDestroyed() &&
           glm::distance(child->position(), target->transform().position()) >= removeRadius;
  };
  auto remove = [](engine::Transform* child) {
    // BeDestroy also gives back a pull line the asteroid may hold, which a plain release of the
    // object would not do here.
    if (auto* control = child->object().GetComponent<AsteroidControl>())
      control->BeDestroy();
    else
      BufferControl::Release(&child->object());
  };
  while (true) {
    co_await engine::Seconds{0.05f};
    // Both objects can vanish during the wait, so they are tested on every pass before tooFar uses
    // the target. The loop then idles rather than ending.
    if (!asteroidLocation || !target) continue;
    engine::Transform& asteroids = asteroidLocation->transform();
    const int children = asteroids.childCount();
    if (children == 0) continue;
    if (tooFar(asteroids.GetChild(0))) {
      remove(asteroids.GetChild(0));
      continue;
    }
    i = i + 1;
    // The child count may have shrunk since the last pass, so the index is wrapped before it is
    // used.
    if (i >= children) i = 0;
    if (tooFar(asteroids.GetChild(i))) remove(asteroids.GetChild(i));
  }
}

AsteroidAreaRotate* AsteroidCreator::CreateAsteroidRotateArea(engine::Transform* rotateCenter,
                                                              std::shared_ptr<GameDefine::AsteroidData> data,
                                                              bool isSolar) {
  if (!rotateCenter || !data) {
    engine::Log::Error("asteroid zone: {} given, nothing drawn", rotateCenter ? "no record" : "no centre");
    return nullptr;
  }
  const engine::Prefab& zoneTemplate = isSolar ? Asteroid_S_RotateTemplate : Asteroid_SS_RotateTemplate;
  engine::Object* object = engine::Instantiate(zoneTemplate, rotateCenter);
  auto* zone = object ? object->GetComponent<AsteroidAreaRotate>() : nullptr;
  if (!zone || !zone->image || !zone->imageMesh || !zone->referenceMesh) {
    engine::Log::Error("asteroid zone: template '{}' lacks its zone parts", zoneTemplate.name());
    if (object) engine::Destroy(object);
    return nullptr;
  }
  object->SetName("AsteroidZone");
  object->transform().SetLocalPosition(glm::vec3(0.0f));
  object->transform().SetLocalEulerAngles(glm::vec3(0.0f));

  // Plane type and radius must be in place before AddAsteroidAt below, which reads both to
  // position the pieces.
  zone->data = data;
  zone->speed = data->speed;
  zone->radius = data->radius;
  // The zone needs a mesh of its own because AddAsteroidAt and ReDrawAsteroid change it in place.
  zone->imageMesh->SetMesh(std::make_shared<engine::Mesh>("CombinedMess"));
  zone->image->transform().SetLocalEulerAngles(data->axis.angle());

  int amount = data->amount;
  if (amount < 0) {
    engine::Log::Warning("asteroid zone {} (plane type {}): negative amount {} drawn as one piece", data->index,
                         data->planeType, amount);
    amount = 1;
  }
  AddAsteroidAt(zone, amount <= 1 ? 1 : amount);
  return zone;
}

void AsteroidCreator::AddAsteroidAt(AsteroidAreaRotate* center, int numberOfAsteroid) {
  if (!center || numberOfAsteroid <= 0) return;
  engine::Object* imageObject = center->image.get();
  engine::MeshFilter* imageMesh = center->imageMesh.get();
  engine::MeshFilter* referenceMesh = center->referenceMesh.get();
  if (!imageObject || !imageMesh || !referenceMesh) return;
  engine::Transform& image = imageObject->transform();
  engine::Transform& reference = referenceMesh->transform();
  const int planeType = center->data ? center->data->planeType : 0;

  // Pieces are placed with the image untilted at the zone's centre, so that they lie in the zone's own plane; the
  // tilt is given back afterwards. Their matrices are taken in the image's space so that the tilt and the
  // owner's placement apply once, when the mesh is drawn.
  const glm::quat tilt = image.localRotation();
  image.SetLocalPosition(glm::vec3(0.0f));
  image.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Taken only after the tilt is removed. A matrix taken while tilted would contain the inverse
  // tilt, which would cancel the real one on drawing and leave the new pieces lying flat.
  const glm::mat4 toImage = image.worldToLocalMatrix();

  std::shared_ptr<engine::Mesh> combined = imageMesh->sharedMesh();
  if (!combined) combined = std::make_shared<engine::Mesh>("CombinedMess");
  const std::shared_ptr<const engine::Mesh> rock = referenceMesh->sharedMesh();

  parts_.clear();
  // The pieces already drawn stay as they are; an empty mesh is filled in place, keeping its buffers.
  const bool keepDrawn = combined->vertexCount() > 0;
  if (keepDrawn) parts_.push_back({combined, glm::mat4(1.0f)});
  // Only pieces below the cap are placed (and drawn for); the count takes every asteroid the zone stands for.
  const int newPieces = std::clamp(center->pieceCap - center->count, 0, numberOfAsteroid);
  for (int i = 0; i < newPieces; ++i) {
    reference.SetLocalPosition(PiecePosition(planeType, center->radius));
    const int a = engine::Random::Range(0, 360);
    const int b = engine::Random::Range(0, 360);
    reference.SetLocalEulerAngles(glm::vec3(static_cast<float>(a), 0.0f, static_cast<float>(b)));
    parts_.push_back({rock, toImage * reference.localToWorldMatrix()});
  }
  // Summed as long long and held at the largest int, so repeated additions cannot overflow the
  // count.
  center->count = static_cast<int>(
      std::min<long long>(static_cast<long long>(center->count) + numberOfAsteroid, std::numeric_limits<int>::max()));
  // When the zone is already full, nothing new was placed and the costly rebuild is skipped.
  if (newPieces > 0 || !keepDrawn) {
    combined->CombineMeshes(parts_);
    combined->SetName("CombinedMess");
  }
  if (imageMesh->sharedMesh() != combined) imageMesh->SetMesh(combined);
  // Drops the references to the meshes while the vector keeps its capacity.
  parts_.clear();

  image.SetLocalRotation(tilt);
  image.SetLocalPosition(glm::vec3(0.0f));
}

void AsteroidCreator::FitToScreen(AsteroidAreaRotate* center, float pixelsPerUnit) {
  if (!center || !center->referenceMesh || !center->imageMesh) return;
  engine::Transform& reference = center->referenceMesh->transform();
  const bool few = center->pieceCap != AsteroidAreaRotate::kMaxDrawnPieces;
  // The piece's size across on screen as drawn with all its pieces: the rock's diameter (its mesh's bounds) at the
  // reference's scale, the larger pieces' scale taken out.
  const glm::vec3 extent = center->referenceMesh->sharedMesh()
                               ? 2.0f * center->referenceMesh->sharedMesh()->bounds().extents
                               : glm::vec3(0.0f);
  // Dividing by the few-piece scale makes the measure the same in both states. A rock 1.2 across
  // at scale 0.22 and 3 pixels per unit measures 0.79 pixels, whether or not it is currently drawn
  // enlarged.
  const float scale = reference.lossyScale().x / (few ? AsteroidAreaRotate::kFewPieceScale : 1.0f);
  const float pixels = std::max({extent.x, extent.y, extent.z}) * scale * pixelsPerUnit;
  // Back to every piece only a little past a pixel: a view resting at the line (a zoom held there) does not draw
  // the belt anew, in new places, frame after frame.
  const bool wantFew = pixels > 0.0f && pixels < (few ? kFullPiecesFromPixels : 1.0f);
  if (wantFew == few) return;
  reference.SetLocalScale(reference.localScale() *
                          (wantFew ? AsteroidAreaRotate::kFewPieceScale : 1.0f / AsteroidAreaRotate::kFewPieceScale));
  // The new scale and cap must be set before the redraw, which reads both.
  center->pieceCap = wantFew ? AsteroidAreaRotate::kFewDrawnPieces : AsteroidAreaRotate::kMaxDrawnPieces;
  ReDrawAsteroid(center);
}

void AsteroidCreator::ReDrawAsteroid(AsteroidAreaRotate* center) {
  if (!center || !center->imageMesh) return;
  const int n = center->count;
  // With the count at zero the whole cap is free again; AddAsteroidAt then restores the count to
  // n. If n is zero, it returns at once and the mesh stays empty.
  center->count = 0;
  // The zone's own mesh is emptied rather than replaced, so a redraw reuses its buffers.
  if (const std::shared_ptr<engine::Mesh>& mesh = center->imageMesh->sharedMesh())
    mesh->Clear();
  else
    center->imageMesh->SetMesh(std::make_shared<engine::Mesh>("CombinedMess"));
  AddAsteroidAt(center, n);
}

} // namespace game
