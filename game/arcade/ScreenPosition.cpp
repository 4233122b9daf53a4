/*
 * Chains two camera conversions and drops the depth in between, so near and far bodies give UI
 * points at one depth.
 */
#include "game/arcade/ScreenPosition.h"

#include "engine/render/Camera.h"

namespace game {

glm::vec3 ScreenPosition::WorldToUI(const glm::vec3& position) const {
  if (!mainCam || !uiCam) return position;
  const glm::vec3 screen = mainCam->WorldToScreenPoint(position);
  return uiCam->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 0.0f));
}

} // namespace game
