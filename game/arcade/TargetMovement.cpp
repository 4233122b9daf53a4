#include "game/arcade/TargetMovement.h"

namespace game {

void TargetMovement::StartMove(const glm::vec3& speed, float newDecreaseRate) {
  motionSpeed += speed;
  decreaseRate = newDecreaseRate;
}

void TargetMovement::Update() {
  if (motionSpeed == glm::vec3(0.0f)) return;
  transform().SetPosition(transform().position() + motionSpeed);
  motionSpeed *= decreaseRate;
}

} // namespace game
