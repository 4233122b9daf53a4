#pragma once
// What the scripts of the arcade levels share: the starting asteroid field around the player, the fields a level
// keeps feeding while few asteroids are in play, the guidance a player sees only until it has been shown once
// (remembered in the preferences), and the level and shift a placeholder's recipe is built with. Every draw goes
// through engine::Random in the order the level's rules write it.
#include "engine/core/Behaviour.h"

namespace game {

class GameLevel;

namespace LevelScript {

// A new field comes while fewer asteroids than this are in play.
inline constexpr int kAsteroidFloor = 200;

// One level's fields of new asteroids: a field at the radar radius + beyondRadar from the player's centre, moving at
// a speed from [speedMin, speedMax], of int [countMin, countMax) asteroids of totalMass in all, over an area of size
// [areaMin, areaMax] (world units).
struct FieldRule {
  float beyondRadar = 0.0f;
  float speedMin = 0.0f, speedMax = 0.0f;
  int countMin = 0, countMax = 0;
  int totalMass = 0;
  float areaMin = 0.0f, areaMax = 0.0f;
};

// The starting field around the player's system: a speed from [speedMin, speedMax], then `asteroids` asteroids of
// totalMass in all over an area of areaSize (world units).
struct StartingFieldRule {
  float speedMin = 0.0f, speedMax = 0.0f;
  int asteroids = 0;
  int totalMass = 0;
  float areaSize = 0.0f;
};

// The level and level shift a placeholder's recipe is built with.
struct EnemyLevel {
  int level = 1;
  int levelShift = 0;
};

// The starting field around the player's system, its speed drawn first. Nothing without the asteroid creator.
void StartingField(GameLevel& level, const StartingFieldRule& rule);
// When fewer than kAsteroidFloor asteroids are in play: a point at the radar radius + beyondRadar at a random angle,
// then a speed, a count and an area size, in that order, and a new field there. Nothing otherwise.
void FeedField(GameLevel& level, const FieldRule& rule);

// Whether the guidance remembered under key (an int preference, absent = 0) has been shown completely.
bool WasShown(const char* key);
// Remembers that it has: key <- 1, and the preferences are saved at once, so that a player who leaves later in the
// visit does not see it again.
void MarkShown(const char* key);

} // namespace LevelScript
} // namespace game
