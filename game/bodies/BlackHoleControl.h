#pragma once
// A black hole, the other end stage of a star: a disc that keeps facing the camera's tilt with a fast-spinning part,
// and a strong gravity field that captures asteroids at once. In the arcade it devours bodies of other systems that
// touch it: their visible part shrinks into the hole over half a second while the body itself is switched off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace game {

class AsteroidControl;
class GravityField;
class PlanetSystem;

class BlackHoleControl : public engine::Behaviour {
public:
  engine::Ref<engine::Object> image;       // the disc
  engine::Ref<engine::Object> rotateImage; // spins about its back axis
  engine::Ref<GravityField> gravity;
  engine::Ref<PlanetSystem> planet;
  engine::Ref<engine::Object> cam; // the builder's camera position, taken in Config

  BlackHoleControl();

  // Disc scale size / 0.3, gravity field 3 x that with power 100 and the asteroid-capture callback, the body's
  // PlanetSystem, the camera position.
  void Config(const std::shared_ptr<GameDefine::BlackHoleDetail>& detail);
  void Update() override;
  // The field caught an asteroid: it is absorbed by this black hole at once.
  void OnGravityCaptureAsteroid(AsteroidControl& asteroid);
  // This black hole touched a body of another system: GP for the player's hole (20 for a black hole, else 1), then
  // the capture sequence.
  void OnCapturePlanet(PlanetSystem& otherPlanet);
  // New body size: disc scale = scale / 0.3.
  void PlanetUpgrade(float scale);

private:
  engine::Routine CaptureSequence(engine::Ref<PlanetSystem> otherPlanet);
};

} // namespace game
