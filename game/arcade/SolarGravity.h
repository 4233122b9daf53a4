#pragma once
// The gravity field around the player's whole solar system. It notices the bodies of other systems inside it (the
// first visit to a system pays one GP per body of that system), lets the charge buttons charge while there are
// any, and carries out the pull and push: every system inside whose centre is light enough starts drifting
// towards the player or away. Sits on the system field's template beside its GravityField, whose sphere reports the
// contacts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class GravityField;
class PlanetSystem;
class SolarSystem;

class SolarGravity : public engine::Behaviour {
public:
  // The field on the same object (set in the template; taken from the object when it wakes otherwise).
  engine::Ref<GravityField> gravity;
  engine::Ref<SolarSystem> mySolar;
  // Bodies of other systems inside the field now, in order of entry.
  std::vector<engine::Ref<PlanetSystem>> otherPlanets;
  // Whether otherPlanets was non-empty at the last check (every 0.1 s).
  bool hasCaptureSolar = false;

  // The player's system and the field's radius (world units): the field captures asteroids at power 0.25; starts
  // the check routine.
  void Config(SolarSystem* solar, float size);
  // PerfromAction(1, 0.1): systems whose centre is more than 1.1 times lighter than the player's start drifting
  // towards it; whether any did.
  bool Pull();
  // PerfromAction(-1, 0.15): systems more than 1.3 times lighter drift away; whether any did.
  bool Push();
  // direction 1 pulls, any other value pushes; forceScale is the drift added, world units per frame.
  bool PerfromAction(int direction, float forceScale);
  bool hasOtherPlanets() const { return !otherPlanets.empty(); }

  void Awake() override;
  // A body of another system entering: first contact with that system pays, and the body is listed.
  void OnTriggerEnter(engine::Collider& other) override;
  // A body leaving is taken off the list.
  void OnTriggerExit(engine::Collider& other) override;

private:
  // Every 0.1 s: drops the first listed body that is gone or destroyed, then refreshes hasCaptureSolar.
  engine::Routine CheckLoop();
  engine::RoutineHandle check_;
};

} // namespace game
