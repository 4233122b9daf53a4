#pragma once
// Makes asteroids in both their forms: fields of loose asteroids for the arcade (level scripts, the debris of
// destroyed bodies) and the rotating zones that solar systems and bodies keep (belts, material zones). It also
// runs the loop that returns loose asteroids which drifted too far from the player to the pool. One per scene,
// reached through share().
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Mesh.h"
#include "game/core/GameDefine.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace game {

class AsteroidAreaRotate;

class AsteroidCreator : public engine::Behaviour, public engine::SceneSingleton<AsteroidCreator> {
public:
  // Pieces of the debris of a destroyed body of the given mass.
  static int ExplosionPieceCount(int totalMass);
  // A random unit direction in the horizontal plane, or zero when the draw is too short.
  static glm::vec3 RandomDirection();
  // The stored direction varied per axis by 0.75..1.25 and normalised (or zero).
  glm::vec3 RandomizedDirection() const;

  engine::Prefab AsteroidTemplate;
  engine::Prefab Asteroid_S_RotateTemplate;
  engine::Prefab Asteroid_SS_RotateTemplate;
  // Parent of new loose asteroids (this object when unset).
  engine::Ref<engine::Object> asteroidLocation;
  glm::vec3 location{0.0f};
  float speed = 0.0f;
  glm::vec3 direction{0.0f};
  bool isNoDirection = true;

  // Uses the game's own asteroid and zone templates.
  AsteroidCreator();

  void ConfigAsteroidLocation(engine::Transform* newLocation);
  // Settings of the next field: centre, nominal speed (units per second) and direction ((0, 0, 0) for none).
  void ConfigAsteroidArea(const glm::vec3& newLocation, float newSpeed, const glm::vec3& newDirection);
  // The same with a random direction.
  void ConfigAsteroidArea(const glm::vec3& newLocation, float newSpeed);
  // A field of loose asteroids with the stored settings, sharing totalMass; areaSize is the half-width of the
  // square they are spread over.
  void CreateAsteroidArea(int numberOfAsteroid, int totalMass, float areaSize);
  // The debris of a destroyed body: a fifth of its mass (at most 60000) flying apart from location.
  void CreateAsteroidExplosion(const glm::vec3& newLocation, float newSpeed, int totalMass);
  // Starts the loop that returns asteroids removeRadius or farther from target to the pool (one per 0.05 s), when
  // asteroidLocation is set.
  void ConfigRemoveRadius(engine::Transform* target, float removeRadius);
  // A loose-asteroid object: from the pool when there is one (made active), else a new copy.
  engine::Object* GetAsteroid();

  // A new zone under rotateCenter drawn from data: a system belt when isSolar, else a body's zone.
  AsteroidAreaRotate* CreateAsteroidRotateArea(engine::Transform* rotateCenter,
                                               std::shared_ptr<GameDefine::AsteroidData> data, bool isSolar);
  // Adds numberOfAsteroid to the zone's count and draws new pieces while fewer than 400 are drawn; the pieces
  // already drawn stay in place. Rebuilds the zone's one mesh.
  void AddAsteroidAt(AsteroidAreaRotate* center, int numberOfAsteroid);
  // Draws the zone again with new random places for its count (after its radius changed).
  void ReDrawAsteroid(AsteroidAreaRotate* center);
  // Draws the zone with a quarter of its pieces, each twice as large, once a piece drawn at its own size would
  // cover less than a pixel at pixelsPerUnit (screen pixels per world unit), and with all of them again once it
  // would cover kFullPiecesFromPixels; redraws only when that changes. The slot previews and the editor's system
  // camera call it every frame.
  void FitToScreen(AsteroidAreaRotate* center, float pixelsPerUnit);
  static constexpr float kFullPiecesFromPixels = 1.25f;

  void Awake() override;
  void OnDestroy() override;

private:
  engine::Routine RemoveLoop(engine::Ref<engine::Object> target, float removeRadius);
  engine::RoutineHandle removeLoop_;
  // Scratch list of mesh parts, kept between calls so a redraw allocates nothing new for it.
  std::vector<engine::CombineInstance> parts_;
};

} // namespace game
