/*
 * Follows a target from above and keeps the zoom within the limits given to ConfigCam.
 */
#include "game/arcade/GameCamControl.h"

#include "engine/render/Camera.h"
#include "game/arcade/GameControl.h"

namespace game {

void GameCamControl::Awake() {
  if (!cam) cam = object().GetComponent<engine::Camera>();
}

void GameCamControl::ConfigCam(engine::Transform* newTarget, float max, float min, float current) {
  minZoom = min;
  maxZoom = max;
  currentZoom = current;
  if (!cam) cam = object().GetComponent<engine::Camera>();
  if (cam) cam->SetOrthographicSize(current);
  target = newTarget ? &newTarget->object() : nullptr;
  if (GameControl* control = GameControl::share()) {
    const float aspect = cam ? cam->aspect() : 1.0f;
    // The radius follows the widest zoom, not the current one, so zooming leaves it alone: maxZoom
    // 10 at aspect 1.5 gives 16.5.
    control->ConfigRadarRadius(maxZoom * aspect * 1.1f);
  }
}

void GameCamControl::ChangeZoom(float delta) {
  if (delta == 0.0f) return;
  // The step is proportional to the current size: at 10, a delta of 0.1 gives 11, before the
  // limits apply.
  currentZoom += currentZoom * delta;
  if (currentZoom > maxZoom)
    currentZoom = maxZoom;
  else if (currentZoom < minZoom)
    currentZoom = minZoom;
  if (cam) cam->SetOrthographicSize(currentZoom);
}

glm::vec3 GameCamControl::WorldPosition(const glm::vec2& screenPosition) const {
  if (!cam) return glm::vec3(0.0f);
  return cam->ScreenToWorldPoint(glm::vec3(screenPosition, 0.0f));
}

// Runs after the frame's updates, so it sees where they left the target; the camera keeps its own
// height.
void GameCamControl::LateUpdate() {
  if (!target) return;
  const glm::vec3 followed = target->transform().position();
  const glm::vec3 here = transform().position();
  transform().SetPosition(glm::vec3(followed.x, here.y, followed.z));
}

} // namespace game
