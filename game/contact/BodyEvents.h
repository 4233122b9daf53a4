#pragma once
// What bodies do that someone above the model counts. The model and the bodies raise these (a body destroyed by
// damage, asteroid mass taken in, another body devoured by a black hole) and never call the arcade: while an arcade
// runs, its controller subscribes, pays the GP, counts the mass and answers which system is the player's. In every
// other scene nobody listens, so a raise costs nothing and IsPlayerSolar is false.
//
// Handlers run at once, on the main thread, in the frame phase of whoever raises (physics steps for contacts,
// routines for growth); a subscription ends when its Subscription is destroyed, so a behaviour keeps its
// subscriptions as members and they end with it.
#include "game/core/GameEvent.h"

#include <cstdint>
#include <functional>

namespace game {

class PlanetSystem;
class SolarSystem;

// The body events are plain game events (game/core/GameEvent.h).
template <typename... Args> using BodyEvent = GameEvent<Args...>;

struct BodyEvents {
  // A body's hit points ran out (it is deactivated and explodes right after); reward is the GP it is worth to
  // whoever destroyed it.
  static BodyEvent<PlanetSystem&, std::int32_t>& Destroyed();
  // A body took in mass (world mass units) from an asteroid, whether the mass went to the body, a zone or the
  // system's gathering, or a black hole took a tenth of a body it devours.
  static BodyEvent<PlanetSystem&, std::int32_t>& Absorbed();
  // A black hole swallowed another body; reward is the GP the swallowed body is worth.
  static BodyEvent<PlanetSystem&, std::int32_t>& Devoured();

  // Whether solar is the system the player flies; false without an answerer or for a missing system.
  static bool IsPlayerSolar(const SolarSystem* solar);
  // Whether an arcade runs, that is, someone answers IsPlayerSolar: the contact, drain and pull rules of bodies
  // apply only then.
  static bool IsArcadeRunning();
  // Sets who answers IsPlayerSolar (the arcade's controller) until the returned subscription ends.
  [[nodiscard]] static Subscription AnswerPlayerSolar(std::function<bool(const SolarSystem*)> answer);
};

} // namespace game
