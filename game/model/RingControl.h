#pragma once
// A ring of a body: a flat disc hanging directly under the body, tilted by its record's axis, scaled by the body's
// size and its place among the rings. Sets its material from the record.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace game {

class PlanetSystem;

class RingControl : public engine::Behaviour {
public:
  engine::Ref<PlanetSystem> parentPlanet;
  std::shared_ptr<GameDefine::RingDetail> info;

  // Takes the record: "_Color", "_GroundColor", "_MainColorScale", "_Brightness" of the ring's material.
  void CreateRing(std::shared_ptr<GameDefine::RingDetail> detail);
  void SetParentPlanet(PlanetSystem* parent);
  void UpdateSunPosition();
  // Removes the ring through its parent (record, list and object).
  void DestroyRing();
};

} // namespace game
