#pragma once
// The base of the arcade's levels. A level owns the population of other solar systems around the player: it keeps
// empty placeholder systems just beyond the radar radius, fills a placeholder with a generated system when the
// player comes within radar range of it, removes systems that fall behind or are destroyed, gives every other
// system a radar pointer and life labels, and watches the player's own system for the end of the game. It also
// offers the helpers the level scripts use: random positions, the strongest level among the player's bodies, the
// asteroid count, messages and the fading cover.
//
// A level derives from GameLevel and supplies its start-up routine (StartupSequence, which calls KeepNumberOfSolar
// once), the way a placeholder is filled (CreateEnemySolar) and the minimum distance between systems
// (solarMinDistance). The game's levels are the rows of LevelDefinitions, all played by ArcadeLevel; GameControl
// makes the level of the player's system and starts it with ConfigControl.
//
// Every routine here runs on this behaviour for the rest of the scene; the removal routine alone stops, once, when
// it reports the end of the game (the game-over menu opens 0.5 s after the player's centre is lost, 1.5 s after the
// whole system is found destroyed).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

class AsteroidCreator;
class GameControl;
class PlanetSystem;
class RandomSolar;
class SolarCreator;
class SolarPointer;
class SolarSystem;

class GameLevel : public engine::Behaviour {
public:
  // Tries of FindLocation before it gives up for this pass.
  static constexpr int kLocationTries = 10;

  // A new scene object named after the level class (its kName) carrying a T.
  template <typename T> static T* Create() { return engine::CreateObject(T::kName)->template AddComponent<T>(); }

  engine::Ref<SolarCreator> creator;
  engine::Ref<RandomSolar> randomSolar;
  engine::Ref<SolarSystem> customSolar;   // the system most recently made by this level
  engine::Ref<PlanetSystem> customPlanet; // not used
  engine::Ref<AsteroidCreator> asteroidControl;
  engine::Ref<GameControl> control;
  std::vector<engine::Ref<SolarSystem>> enemy;   // filled systems in play
  std::vector<engine::Ref<SolarSystem>> empty;   // placeholders waiting beyond the radar
  std::vector<engine::Ref<SolarSystem>> special; // never removed for distance
  // The radar pointer of each other system.
  struct RadarEntry {
    engine::Ref<SolarSystem> solar;
    engine::Ref<SolarPointer> pointer;
  };
  std::vector<RadarEntry> radar;
  engine::Ref<SolarSystem> mySolar;
  int maxLevel = 0; // cache of MaxLevel; 0 = not yet computed
  // The step of the removal cycle that ran last (1..10); tests time the end of the game by it.
  int removeStep = 0;

  // Minimum distance between a new placeholder and any other system's centre (world units); 0 here.
  virtual float solarMinDistance() const { return 0.0f; }
  // The level's start-up; the base yields once and ends.
  virtual engine::Routine StartupSequence();
  // Fills a placeholder with bodies; the base does nothing.
  virtual void CreateEnemySolar(SolarSystem* emptySolar);

  // Binds the level to the controller and starts it: the scene's builders, the asteroid parent and removal radius
  // (15 beyond the systems' removal radius), the cover fades out, the start-up routine runs.
  void ConfigControl(GameControl* newControl);
  // Starts the three population routines: placeholders up to numberOfSolar (placeholders + filled systems),
  // filling, and removal with the watch on the player's system.
  void KeepNumberOfSolar(int numberOfSolar);

  // A point at distance radius from the player's centre, at a random angle, in the horizontal plane.
  glm::vec3 FindRandomPosition(float radius) const;
  // A point at distance radius from center (the world origin without one) in a random quarter of the plane.
  static glm::vec3 RandomPosition(float radius) { return RandomPosition(glm::vec3(0.0f), radius); }
  static glm::vec3 RandomPosition(const glm::vec3& center, float radius);
  // (int [0, 180), 0, int [0, 180)); no level uses it.
  static glm::vec3 RandomOrbitAngle();
  // The strongest body of the player's system: its level, +60 for a black hole, +40 for a neutron star. Computed
  // once (unless every value is 0).
  int MaxLevel();
  // Asteroids in play (the children of the controller's asteroid parent).
  int NumberOfAsteroid() const;

  // Shows the localisation key text in the display's main message.
  void ShowMessage(const std::string& text);
  // The same, then waits waitTime seconds (awaited by the scripts).
  engine::Routine ShowMessage(std::string text, float waitTime);
  // Fades the display's cover to alpha 1 (true) or 0 over 0.5 s.
  void ShowCover(bool state);

  // Put a finished system into play under the controller's otherSolars at a local position: as filled (real) or
  // special, with its life labels and a radar pointer.
  void AddRealSolar(SolarSystem* solar, const glm::vec3& position);
  void AddSpecialSolar(SolarSystem* solar, const glm::vec3& position);
  void AddLifeLabel(SolarSystem* solar);
  // One placeholder at a free place, when FindLocation finds one.
  void CreateEmptySolar();
  // Up to 10 tries for a point 5 to 15 units beyond the radar radius that no other system's centre is closer to
  // than solarMinDistance (exactly that distance is allowed); false and the zero vector after 10 failed tries.
  bool FindLocation(glm::vec3& position);
  void DoNothing() {}

  // The routines KeepNumberOfSolar starts.
  engine::Routine EmptySolarGenerationLoop(int numberOfSolar);
  engine::Routine CreateRealSolarLoop();
  engine::Routine RemoveSolarLoop();

private:
  void PlaceSolar(SolarSystem* solar, const glm::vec3& position);
  void AddPointer(SolarSystem* solar);
  // Stops the system's pointer (when it has one) and destroys the system's object.
  void RemoveSolar(const engine::Ref<SolarSystem>& solar);
  bool TooClose(const std::vector<engine::Ref<SolarSystem>>& list, const glm::vec3& point) const;
  float DistanceToPlayer(const engine::Ref<SolarSystem>& solar) const;
  void CallGameOver(float delay);
};

} // namespace game
