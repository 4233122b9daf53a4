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

// One level's fields of new asteroids: a field at the radar radius + k from the player's centre, moving at a speed
// from [speedMin, speedMax], of int [countMin, countMax) asteroids of totalMass in all, over an area of size
// [areaMin, areaMax] (world units).
struct FieldRule {
  float k;
  float speedMin, speedMax;
  int countMin, countMax;
  int totalMass;
  float areaMin, areaMax;
};

// The level and level shift a placeholder's recipe is built with.
struct EnemyLevel {
  int level = 1;
  int levelShift = 0;
};

// The starting field around the player's system: a speed drawn from [speedMin, speedMax], then numberOfAsteroid
// asteroids of totalMass in all over areaSize. Nothing without the asteroid creator.
void StartingField(GameLevel& level, float speedMin, float speedMax, int numberOfAsteroid, int totalMass,
                   float areaSize);
// When fewer than kAsteroidFloor asteroids are in play: a point at the radar radius + k at a random angle, then a
// speed, a count and an area size, in that order, and a new field there. Nothing otherwise.
void FeedField(GameLevel& level, const FieldRule& rule);
// The custom routine of levels 1 to 5, on level for the rest of the scene: after 0.5 s, FeedField, a wait to the
// end of the frame and 1 s, again and again.
engine::Routine FeedFields(GameLevel* level, FieldRule rule);

// Whether the guidance remembered under key (an int preference, absent = 0) has been shown completely.
bool WasShown(const char* key);
// Remembers that it has: key <- 1, and the preferences are saved at once, so that a player who leaves later in the
// visit does not see it again.
void MarkShown(const char* key);

} // namespace LevelScript
} // namespace game
