/*
 * Turns screen pixels into UI units and remembers presses between frames. Update refreshes the
 * scale and the press flags, and callers then read the position or take the press with
 * ConsumePress.
 */
#include "game/editor/MenuTouchManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "uikit/UIRoot.h"

namespace game {

void MenuTouchManager::Measure() {
  // Without a root the last uiHeight stays in use. With 800 units on a 1600 pixel screen the ratio
  // is 0.5, so a touch 200 pixels right of centre lies at x = 100.
  if (uikit::UIRoot* r = root.get()) uiHeight = static_cast<float>(r->activeHeight());
  ratio = uiHeight / static_cast<float>(engine::Screen::height());
  screenCenter = {static_cast<float>(engine::Screen::width()) * 0.5f,
                  static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f};
}

void MenuTouchManager::Start() { Measure(); }

void MenuTouchManager::OnEnable() { engine::Input::SetSimulateMouseWithTouches(true); }

void MenuTouchManager::OnDisable() {
  engine::Input::SetSimulateMouseWithTouches(false);
  // An unread press must not count as a touch at the next opening.
  isTouched_ = pressedSincePoll_ = false;
}

bool MenuTouchManager::ConsumePress() {
  const bool pressed = pressedSincePoll_;
  pressedSincePoll_ = false;
  return pressed;
}

void MenuTouchManager::Update() {
  // A desktop window can be resized while the menu is open; the conversion must follow it.
  Measure();
  if (engine::Input::GetMouseButtonDown(0)) isTouched_ = pressedSincePoll_ = true;
  if (engine::Input::GetMouseButtonUp(0)) isTouched_ = false;
}

bool MenuTouchManager::doHitAnyUI() {
  engine::Camera* cam = uiCam.get();
  // Without a camera touchedRay keeps its last value.
  if (!cam) return false;
  touchedRay = cam->ScreenPointToRay(engine::Input::mousePosition());
  return !engine::Physics::RaycastAll(touchedRay).empty();
}

glm::vec3 MenuTouchManager::UIPosition() const {
  const glm::vec2 m = engine::Input::mousePosition();
  return (glm::vec3(m, 0.0f) - screenCenter) * ratio;
}

} // namespace game
