#pragma once
// The controller of the arcade scene. While the arcade runs it is the one place that counts the GP and the mass the
// player earns and it knows the player's solar system; bodies everywhere credit it through the static operations,
// which do nothing in any other scene (there is no controller there). It also keeps the arcade's two distances:
// the radar radius and the removal radius beyond which other systems and asteroids are removed.
#include "engine/core/Behaviour.h"

namespace game {

class SolarSystem;

class GameControl : public engine::Behaviour {
public:
  // The live controller, or nullptr outside the arcade (set when its object wakes, cleared when it is destroyed).
  static GameControl* share();

  // Adds GP earned in this visit; nothing without a controller.
  static void AddEarnedGP(int number);
  // Adds mass gathered by the player's bodies in this visit (shown only); nothing without a controller.
  static void AddEarnedMass(int number);
  // Whether solar is the player's arcade system; false without a controller or for a missing system.
  static bool isPlayerSolar(const SolarSystem* solar);

  // Sets the radar radius (world units) and the removal radius, always 35 more.
  void ConfigRadarRadius(float radius);

  bool useTestSolar = false;
  bool isLevelTesting = false;
  int testingLevel = 0;
  // Parent of every arcade asteroid; its child count is the number of asteroids in play.
  engine::Ref<engine::Object> asterolds;
  // Parent of every other solar system of the level.
  engine::Ref<engine::Object> otherSolars;
  engine::Ref<SolarSystem> mySolar;
  int earnedGP = 0;
  int earnedMass = 0;
  float radarRadius = 0.0f;
  float removeRadius = 35.0f;

  void Awake() override;
  void OnDestroy() override;
};

} // namespace game
