#pragma once
// The drift of a solar system the player has pulled or pushed: added to that system's object on the first pull or
// push and kept for good, it moves the object by its speed every frame and lets the speed decay. The movement is
// per frame, not per second.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class TargetMovement : public engine::Behaviour {
public:
  glm::vec3 motionSpeed{0.0f}; // world units per frame
  float decreaseRate = 0.0f;   // factor applied to the speed after each frame's move

  // Adds speed to the drift and sets the decay factor.
  void StartMove(const glm::vec3& speed, float newDecreaseRate);

  // Moves by motionSpeed, then motionSpeed x= decreaseRate.
  void Update() override;
};

} // namespace game
