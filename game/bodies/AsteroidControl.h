#pragma once
// A loose asteroid of the arcade: drifts in a straight line, spinning, until a gravity field captures it. Inside a
// field its capture countdown falls at the field's power and its light pulses towards black, faster near the end;
// at zero it is pulled along a line into the nearest body of the field's system and, if that system is the
// player's, hands the body its mass. A capture interrupted for more than a second starts again. Pooled: every
// reuse passes through Config, which resets the capture state.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class Light;
class LineRenderer;
class SphereCollider;
} // namespace engine

namespace game {

class GravityField;
class PlanetSystem;
class SolarSystem;

class AsteroidControl : public engine::Behaviour {
public:
  static constexpr float kInitialCaptureTime = 10.0f;
  // The physics layer of a loose asteroid's collider (its object, not the drawn children). Loose asteroids pass
  // through each other unnoticed (AsteroidCreator sets that on the layer-collision matrix): their capture is about
  // the fields, bodies and beams they meet, and a field of a thousand rocks would otherwise report every pair.
  static constexpr const char* kLayerName = "LooseAsteroid";

  // The turning child (the visible rock).
  engine::Ref<engine::Object> image;
  glm::vec3 direction{0.0f}; // unit vector in the horizontal plane, or zero
  float speed = 0.0f;        // world units per second
  float selfRotateSpeed = 0.0f;
  int mass = 0;
  // The capture light and its colour as made in the template.
  engine::Ref<engine::Light> effect;
  glm::vec4 initialColor{1.0f};
  engine::Ref<engine::SphereCollider> sphere;
  float captureTime = kInitialCaptureTime;
  float stageTime = 0.0f;
  float shift = 0.0f;
  float delta = 0.015f;
  bool absorbed = false;
  float towardCount = 0.0f;
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<PlanetSystem> targetPlanet;

  // Sets mass, spin, a random tilt, speed (varied by +-5 %), direction and the collider's radius, and resets the
  // capture state.
  void Config(float newSpeed, int newMass, const glm::vec3& newDirection);
  // One step of the light's pulsing; red once the countdown is over.
  void ChangeColor();
  // Light off, countdown back to 10, not absorbed; releases a pull line still held.
  void ResetColor();
  // Starts the pull into planet along a pooled line; with no planet the asteroid goes back to the pool.
  void AbsorbedBy(PlanetSystem* planet);
  // A black hole takes the asteroid at once (light red, pull started).
  void AbsorbedByBlackHole(PlanetSystem* planet);
  // The body of solar nearest to position that can take material (AbsorbIndex not -1, not destroyed, closer than
  // 10000), else the system's main body; nullptr without a system.
  static PlanetSystem* FindClosestPlanet(SolarSystem* solar, const glm::vec3& position);
  // Ends the pull: releases the line, hands the mass over when the body belongs to the player's system, and
  // returns the asteroid to the pool.
  void RunAbsorbSequence();
  // Returns the asteroid (and any pull line) to the pool.
  void BeDestroy();
  // A pull towards targetPlanet is running (also without a line to show it).
  bool isPulling() const { return pulling_; }

  // Reads the light's colour and resets the capture state.
  void Awake() override;
  // The interrupted-capture timer and the pull.
  void Update() override;
  // Drift and spin, after movement.
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Forgets the fields it was in (a pooled asteroid gets no exits while inactive).
  void OnDisable() override;

private:
  void ReleaseLine();
  // One physics step inside a gravity field: the countdown falls by the field's power, the light pulses.
  void StepInField(GravityField& field);
  bool pulling_ = false;
  // The gravity fields overlapping now, found once on entry: stays come every step for every overlap (other
  // asteroids too), and looking the field up again each time would cost more than the rest of the asteroid.
  std::vector<std::pair<engine::Ref<engine::Collider>, engine::Ref<GravityField>>> fieldsInside_;
};

} // namespace game
