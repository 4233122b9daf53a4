#pragma once
// The controller of the arcade scene. While the arcade runs it is the one place that counts the GP and the mass the
// player earns and it knows the player's solar system; the model's bodies reach it only through the body events it
// subscribes to (a destroyed body of another system pays its reward, mass the player's bodies take in is counted, a
// black hole of the player's pays for what it devours), and the static operations do nothing in any other scene
// (there is no controller there). It also keeps the arcade's two distances:
// the radar radius and the removal radius beyond which other systems and asteroids are removed.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneSingleton.h"
#include "game/contact/BodyEvents.h"

namespace game {

class SolarSystem;

class GameControl : public engine::Behaviour, public engine::SceneSingleton<GameControl> {
public:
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

  // Publishes the controller and subscribes to the body events.
  void Awake() override;
  void OnDestroy() override;

private:
  Subscription destroyed_, absorbed_, devoured_, playerSolar_;
};

} // namespace game
