#pragma once
// A moon: a small sphere circling its parent body on a tilted plane of its own (the pivot "SubOribt-n" it hangs
// under) and spinning. Unlike main bodies its angular speed is in degrees per second whatever its distance.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace game {

class PlanetSystem;

class SubPlanetControl : public engine::Behaviour {
public:
  engine::Ref<PlanetSystem> parentPlanet;
  std::shared_ptr<GameDefine::SubPlanetDetail> info; // the same record as in the parent's list
  engine::Ref<engine::Object> image;                 // the visible sphere (set by the moon template)
  bool isPause = false;
  float accAngle = 0; // degrees
  bool isStarted = false;
  float orbitRadius = 0; // distance from the parent

  // Takes the record: colours the image ("_Color") and multiplies its scale by the moon's size.
  void CreatePlanet(std::shared_ptr<GameDefine::SubPlanetDetail> detail);
  // Ties the moon to its parent: light source, orbit radius, and the rotation routine (once).
  void SetParentPlanet(PlanetSystem* parent);
  // orbitRadius = parent size + moon size x 0.3 + 0.2.
  void UpdateOrbitRadius();
  void UpdateSunPosition();
  // Removes the moon through its parent (record, lists and objects).
  void DestroyPlanet();

  // Rotation routine: a random start angle, then at the end of every frame moves and spins the moon.
  engine::Routine PlanetRotation();
};

} // namespace game
