#pragma once
// The two beams of a neutron star: a box trigger along both beams, and one beam image on each side of the star.
// Whatever enters or stays in the trigger is reported to the star's NeutronStarControl, which decides whom to hurt.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <array>

namespace engine {
class BoxCollider;
}

namespace game {

class NeutronStarControl;

class NeutronStarBeam : public engine::Behaviour {
public:
  engine::Ref<NeutronStarControl> control;
  engine::Ref<engine::BoxCollider> hitCollider;         // the trigger along the beams
  std::array<engine::Ref<engine::Object>, 2> beamImage; // one beam each side

  // Trigger (0.6, 0.6, 20 x length); beams scaled (1, length, 1) at z = +-planetSize; "_Color" = color.
  void Config(float length, float planetSize, const GameDefine::PlanetColor& color);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};

} // namespace game
