#pragma once
// Watches the player's system for the goals, in the editor and the arcade: once a second it reads the system the
// scene holds (SolarLoader::share) into a GoalSystemShape for GoalTracker, and in the arcade it follows the visit
// (the level reached, the centre's damage, the visit's length) and counts what the body events tell (asteroids the
// player's bodies absorb, bodies of other systems destroyed, bodies the player's black holes swallow). It reads and
// never changes anything of the game.
//
// One per scene (the editor's and the arcade's builders add it); its subscriptions end with it, and its OnDestroy
// ends the arcade visit it followed. Runs in Update.
#include "engine/core/Behaviour.h"
#include "game/contact/BodyEvents.h"
#include "game/goals/GoalRecord.h"

namespace game {

class SolarSystem;

class GoalWatch : public engine::Behaviour {
public:
  static constexpr float kPollSeconds = 1.0f;
  // An arcade visit must last this long (game seconds) to count as one without damage.
  static constexpr float kCleanRunSeconds = 60.0f;

  // The shape of a live system: bodies still in play by kind, ringed gas giants, orbits, stars at the centre, the
  // highest level and the masses.
  static GoalSystemShape ShapeOf(const SolarSystem& solar);
  // Whether a body at the centre has lost hit points, or the centre is gone.
  static bool CentreDamaged(const SolarSystem& solar);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Reads the system and the visit now (the once-a-second work; tests and the benchmark call it directly).
  void Poll();

private:
  Subscription absorbed_, destroyed_, devoured_;
  float sincePoll_ = kPollSeconds; // the first frame polls
  bool inRun_ = false;
  bool centreDamaged_ = false;
  float runSeconds_ = 0.0f;
};

} // namespace game
