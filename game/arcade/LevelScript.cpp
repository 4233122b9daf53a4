#include "game/arcade/LevelScript.h"

#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/model/SolarSystem.h"

namespace game::LevelScript {

void StartingField(GameLevel& level, float speedMin, float speedMax, int numberOfAsteroid, int totalMass,
                   float areaSize) {
  AsteroidCreator* asteroids = level.asteroidControl.get();
  if (!asteroids) return;
  const glm::vec3 at = level.mySolar ? level.mySolar->transform().position() : glm::vec3(0.0f);
  const float speed = engine::Random::Range(speedMin, speedMax);
  asteroids->ConfigAsteroidArea(at, speed);
  asteroids->CreateAsteroidArea(numberOfAsteroid, totalMass, areaSize);
}

void FeedField(GameLevel& level, const FieldRule& rule) {
  if (level.NumberOfAsteroid() >= kAsteroidFloor) return;
  const float radarRadius = level.control ? level.control->radarRadius : 0.0f;
  const glm::vec3 p = level.FindRandomPosition(radarRadius + rule.k);
  const float speed = engine::Random::Range(rule.speedMin, rule.speedMax);
  AsteroidCreator* asteroids = level.asteroidControl.get();
  if (!asteroids) return;
  asteroids->ConfigAsteroidArea(p, speed);
  const int count = engine::Random::Range(rule.countMin, rule.countMax);
  const float areaSize = engine::Random::Range(rule.areaMin, rule.areaMax);
  asteroids->CreateAsteroidArea(count, rule.totalMass, areaSize);
}

engine::Routine FeedFields(GameLevel* level, FieldRule rule) {
  co_await engine::Seconds{0.5f};
  for (;;) {
    FeedField(*level, rule);
    co_await engine::EndOfFrame{};
    co_await engine::Seconds{1.0f};
  }
}

bool WasShown(const char* key) { return engine::Prefs::GetInt(key, 0) != 0; }

void MarkShown(const char* key) {
  engine::Prefs::SetInt(key, 1);
  engine::Prefs::Save();
}

} // namespace game::LevelScript
