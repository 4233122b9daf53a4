#pragma once
// A neutron star, an end stage of a star: a small bright sphere whose two beams sweep around and, in the arcade,
// damage the bodies of other solar systems on entering and on every physics step they stay in a beam. Its own
// system's bodies and black holes are never harmed; loose asteroids only spark. Its gravity field has a fixed size.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <glm/vec3.hpp>
#include <memory>

namespace game {

class GravityField;
class NeutronStarBeam;
class PlanetSystem;

class NeutronStarControl : public engine::Behaviour {
public:
  engine::Ref<engine::Object> image;     // the visible sphere
  engine::Ref<engine::Object> beamImage; // carries both beams; spins
  engine::Ref<NeutronStarBeam> beam;
  engine::Ref<PlanetSystem> planet;
  engine::Ref<GravityField> gravity;
  float beamRate = 0; // beam spin, degrees per second
  int beamPower = 0;  // damage per hit

  NeutronStarControl();

  // Look, beams and gravity field (size 2, power 34) from the record; then the body's PlanetSystem.
  void Config(const std::shared_ptr<GameDefine::NeutronDetail>& detail);
  void Update() override;
  // A collider entered the beams: an asteroid not yet absorbed sparks (effect 1); anything else as OnBeamStay.
  void OnBeamHit(engine::Collider& other);
  // A collider is in the beams: a body of another system that is not a black hole takes beamPower (effect 2).
  void OnBeamStay(engine::Collider& other);
  // Plays pooled explosion effect index at a world position (nothing without a TemplateControl in the scene).
  void ExplosionEffect(const glm::vec3& position, int index);
  // New body size: the image follows; the beams keep their length.
  void PlanetUpgrade(float scale);

private:
  glm::vec3 NearestPoint(engine::Collider& other) const;
};

} // namespace game
