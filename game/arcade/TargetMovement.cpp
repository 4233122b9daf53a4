#include "game/arcade/TargetMovement.h"

#include "engine/core/Time.h"

namespace game {

void TargetMovement::StartMove(const glm::vec3& speed, float newDecreaseRate) {
  motionSpeed += speed;
  decreaseRate = newDecreaseRate;
}

void TargetMovement::Update() {
  // Per frame of the running game: a paused arcade (time scale 0, under a menu) holds the drift too.
  if (motionSpeed == glm::vec3(0.0f) || engine::Time::timeScale() == 0.0f) return;
  transform().SetPosition(transform().position() + motionSpeed);
  motionSpeed *= decreaseRate;
}

} // namespace game
