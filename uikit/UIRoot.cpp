/*
 * Converts the screen's pixel size to UI units and keeps the cameras below the root orthographic
 * at the matching height. The unit scale, the size and the camera all derive from activeHeight(),
 * which reads the screen on each call, so a resize takes effect at the next Refit().
 */
#include "uikit/UIRoot.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace uikit {

int UIRoot::activeHeight() const {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  // Cross-multiplied test of whether the width at manualHeight reaches minimumWidth. With 800 and
  // 1000, a 1600x900 screen keeps 800, while 900x1600 gives ceil(1000 * 1600 / 900) = 1778.
  if (w <= 0 || h <= 0 || static_cast<long>(manualHeight) * w >= static_cast<long>(minimumWidth) * h) return manualHeight;
  return static_cast<int>(std::ceil(static_cast<double>(minimumWidth) * h / w));
}

float UIRoot::pixelSizeAdjustment() const {
  const int h = engine::Screen::height();
  return h > 0 ? static_cast<float>(activeHeight()) / static_cast<float>(h) : 1.0f;
}

glm::vec2 UIRoot::size() const {
  return {static_cast<float>(engine::Screen::width()) * pixelSizeAdjustment(), static_cast<float>(activeHeight())};
}

void UIRoot::Awake() {
  // A parentless root already below half the offset keeps its position.
  if (transform().parent() == nullptr && transform().position().y > kWorldOffsetY * 0.5f)
    transform().SetPosition({0.0f, kWorldOffsetY, 0.0f});
  Refit();
}

void UIRoot::LateUpdate() { Refit(); }

void UIRoot::Refit() {
  // This runs every frame: the live cameras are few, the widgets under the root are many.
  for (engine::Camera* cam : engine::Camera::All()) {
    if (!cam->transform().IsChildOf(transform())) continue;
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(static_cast<float>(activeHeight()) * 0.5f);
  }
}

UIRoot* UIRoot::first() {
  engine::Engine* e = engine::Engine::TryGet();
  return e ? e->activeScene().FindObjectOfType<UIRoot>() : nullptr;
}

} // namespace uikit
