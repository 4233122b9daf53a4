/*
 * Turns taps, two-finger gestures and wheel movement into thrust and zoom. Taps and gestures
 * arrive through subscriptions made in OnEnable, while the wheel is polled in Update; each path
 * gives way to a shown menu before acting. A tap must also miss the display before its screen
 * point is turned into a world point for the player control.
 */
#include "game/arcade/GameTouchManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"

#include <cmath>
#include <limits>

namespace game {

namespace {
// The engine's float epsilon: the smallest positive float.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
} // namespace

bool GameTouchManager::doHitAnyUI(const glm::vec2& screenPosition) {
  engine::Camera* ui = uiCam.get();
  if (!ui) return false;
  touchedRay = ui->ScreenPointToRay(screenPosition);
  // Only the layers the UI camera draws: the ray must not find the bodies of the world behind the display.
  return engine::Physics::Raycast(touchedRay, engine::Physics::kInfinity, ui->cullingMask()).has_value();
}

bool GameTouchManager::isHeldByMenu() const {
  const GameUIControl* d = display.get();
  return d && d->isMenuShown();
}

void GameTouchManager::OnTouched(const engine::Finger& finger) {
  if (isHeldByMenu()) return;
  if (doHitAnyUI(finger.screenPosition)) return;
  if (!cam || !control) return;
  control->ApplyForceFromPosition(cam->WorldPosition(finger.screenPosition));
}

void GameTouchManager::OnGesture(const engine::GestureEvent& gesture) {
  if (gesture.fingers.size() != 2 || !cam || isHeldByMenu()) return;
  // A pinch scale of 1 leaves the zoom as it is: 1.3 gives a change of 0.1 and 0.7 gives -0.1.
  cam->ChangeZoom((gesture.pinchScale - 1.0f) / 3.0f);
}

void GameTouchManager::OnEnable() {
  engine::Input::SetMultiTouchEnabled(true);
  gesture_ = engine::Gestures::OnGesture([this](const engine::GestureEvent& g) { OnGesture(g); });
  tap_ = engine::Gestures::OnTap([this](const engine::Finger& f) { OnTouched(f); });
}

void GameTouchManager::OnDisable() {
  // Both handlers capture this, so the subscriptions must not outlive the enabled state.
  gesture_.Reset();
  tap_.Reset();
}

void GameTouchManager::Update() {
  if (isHeldByMenu()) return;
  const float dy = engine::Input::mouseScrollDelta().y;
  // A delta of exactly 1 is ignored; 3 zooms by 0.03 and -3 by -0.03.
  if (std::abs(dy) > kEpsilon && std::abs(dy) > 1.0f && cam) cam->ChangeZoom(dy / 100.0f);
}

} // namespace game
