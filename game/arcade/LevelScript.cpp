/*
 * Draws the random speed, place and size of asteroid fields and hands them to the level's
 * AsteroidCreator, first through ConfigAsteroidArea, then CreateAsteroidArea, and keeps shown-once
 * flags in the preferences.
 */
#include "game/arcade/LevelScript.h"

#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/model/SolarSystem.h"

namespace game::LevelScript {

void StartingField(GameLevel& level, const StartingFieldRule& rule) {
  AsteroidCreator* asteroids = level.asteroidControl.get();
  if (!asteroids) return;
  // A level without a player system gets its field around the world origin.
  const glm::vec3 at = level.mySolar ? level.mySolar->transform().position() : glm::vec3(0.0f);
  const float speed = engine::Random::Range(rule.speedMin, rule.speedMax);
  asteroids->ConfigAsteroidArea(at, speed);
  asteroids->CreateAsteroidArea(rule.asteroids, rule.totalMass, rule.areaSize);
}

void FeedField(GameLevel& level, const FieldRule& rule) {
  if (level.NumberOfAsteroid() >= kAsteroidFloor) return;
  const float radarRadius = level.control ? level.control->radarRadius : 0.0f;
  const glm::vec3 p = level.FindRandomPosition(radarRadius + rule.beyondRadar);
  const float speed = engine::Random::Range(rule.speedMin, rule.speedMax);
  // Looked up only after the point and speed are drawn, so a level without a creator still uses up
  // those draws; the count and area size then stay undrawn.
  AsteroidCreator* asteroids = level.asteroidControl.get();
  if (!asteroids) return;
  asteroids->ConfigAsteroidArea(p, speed);
  const int count = engine::Random::Range(rule.countMin, rule.countMax);
  const float areaSize = engine::Random::Range(rule.areaMin, rule.areaMax);
  asteroids->CreateAsteroidArea(count, rule.totalMass, areaSize);
}

bool WasShown(const char* key) { return engine::Prefs::GetInt(key, 0) != 0; }

void MarkShown(const char* key) {
  engine::Prefs::SetInt(key, 1);
  engine::Prefs::Save();
}

} // namespace game::LevelScript
