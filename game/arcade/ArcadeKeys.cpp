#include "game/arcade/ArcadeKeys.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/ui/Controls.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {

// Down counts too: a key pressed and released within one frame is no longer held at the frame's end.
bool Held(const ControlAction& action) {
  for (engine::KeyCode key : action.keys)
    if (key != engine::KeyCode::None && (engine::Input::GetKey(key) || engine::Input::GetKeyDown(key))) return true;
  return false;
}

bool WentDown(const ControlAction& action) {
  for (engine::KeyCode key : action.keys)
    if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) return true;
  return false;
}

bool AnyWentDown() {
  return WentDown(controls::kThrustUp) || WentDown(controls::kThrustDown) || WentDown(controls::kThrustLeft) ||
         WentDown(controls::kThrustRight);
}

// Whether the controller's input of a button action is pressed in pad.
bool Pressed(const engine::GamepadState& pad, PadInput input) {
  switch (input) {
  case PadInput::leftTriggerOrShoulder:
    return pad.leftShoulder || pad.leftTrigger > ArcadeKeys::kTriggerPress;
  case PadInput::rightTriggerOrShoulder:
    return pad.rightShoulder || pad.rightTrigger > ArcadeKeys::kTriggerPress;
  case PadInput::start:
    return pad.start;
  case PadInput::leftStick:
  case PadInput::none:
    break;
  }
  return false;
}

bool WentDown(const engine::GamepadState& pad, const engine::GamepadState& before, const ControlAction& action) {
  return Pressed(pad, action.pad) && !Pressed(before, action.pad);
}

void Press(const engine::Ref<CButton>& button) {
  CButton* b = button.get();
  if (b && b->isActiveAndEnabled()) b->OnButtonPressed();
}

} // namespace

glm::vec2 ArcadeKeys::KeyDirection() {
  glm::vec2 d(0.0f);
  if (Held(controls::kThrustUp)) d.y += 1.0f;
  if (Held(controls::kThrustDown)) d.y -= 1.0f;
  if (Held(controls::kThrustRight)) d.x += 1.0f;
  if (Held(controls::kThrustLeft)) d.x -= 1.0f;
  return d == glm::vec2(0.0f) ? d : glm::normalize(d);
}

float ArcadeKeys::StickStrength(glm::vec2 stick) {
  const float m = std::min(glm::length(stick), 1.0f);
  return m <= kDeadZone ? 0.0f : (m - kDeadZone) / (1.0f - kDeadZone);
}

bool ArcadeKeys::AcceptsThrust() const {
  const GameUIControl* d = display.get();
  if (!d) return true;
  return !d->isMenuShown();
}

void ArcadeKeys::Thrust(glm::vec2 screenDirection, float strength) {
  GameCamControl* c = cam.get();
  PlayerControl* p = control.get();
  if (!c || !p || !c->cam || screenDirection == glm::vec2(0.0f) || strength <= 0.0f) return;
  // The screen's right and up as directions in the horizontal plane, from the arcade camera's turn.
  const engine::Transform& view = c->cam->transform();
  const auto flat = [](glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 0.0f ? v / length : v;
  };
  const glm::vec2 d = glm::normalize(screenDirection);
  const glm::vec3 side = flat(view.right()) * d.x + flat(view.up()) * d.y;
  // The tap lands behind the system so that its push, away from the tap, goes the way the key points.
  p->ApplyForceFromPosition(p->transform().position() - side * kTapDistance, strength);
}

void ArcadeKeys::Update() {
  const float dt = engine::Time::deltaTime();
  UpdateKeys(dt);
  const engine::GamepadState pad = engine::Input::gamepad();
  UpdateStick(pad, dt);
  UpdateButtons(pad, engine::Input::previousGamepad());
}

void ArcadeKeys::UpdateKeys(float dt) {
  const glm::vec2 d = KeyDirection();
  const PlayerControl* p = control.get();
  if (d == glm::vec2(0.0f)) {
    // The developer log follows the keys' flight: where a press started and where its release left the system.
    if (keyHeld_ && p)
      engine::Log::Info("arcade: keys released, system at ({:.2f}, {:.2f})", p->transform().position().x,
                        p->transform().position().z);
    keyHeld_ = false;
    return;
  }
  if (AnyWentDown() && p)
    engine::Log::Info("arcade: keys thrust towards ({:.2f}, {:.2f}) on the screen, system at ({:.2f}, {:.2f})", d.x,
                      d.y, p->transform().position().x, p->transform().position().z);
  // A new key restarts the rhythm with a thrust of its own.
  if (!keyHeld_ || AnyWentDown()) {
    keyHeld_ = true;
    keyWait_ = 0.0f;
  } else {
    keyWait_ -= dt;
  }
  if (keyWait_ > 0.0f) return;
  keyWait_ += kRepeat;
  if (keyWait_ <= 0.0f) keyWait_ = kRepeat; // a long frame gives one thrust, not a burst
  if (AcceptsThrust()) Thrust(d, 1.0f);
}

void ArcadeKeys::UpdateStick(const engine::GamepadState& pad, float dt) {
  const float strength = pad.connected ? StickStrength(pad.leftStick) : 0.0f;
  if (strength <= 0.0f) {
    stickHeld_ = false;
    return;
  }
  if (!stickHeld_) {
    stickHeld_ = true;
    stickWait_ = 0.0f;
  } else {
    stickWait_ -= dt;
  }
  if (stickWait_ > 0.0f) return;
  stickWait_ += kRepeat;
  if (stickWait_ <= 0.0f) stickWait_ = kRepeat;
  if (AcceptsThrust()) Thrust(pad.leftStick, strength);
}

void ArcadeKeys::UpdateButtons(const engine::GamepadState& pad, const engine::GamepadState& before) {
  if (!pad.connected) return;
  GameUIControl* d = display.get();
  if (!d) return;
  if (WentDown(pad, before, controls::kPull)) Press(d->pullButton);
  if (WentDown(pad, before, controls::kPush)) Press(d->pushButton);
  if (WentDown(pad, before, controls::kOption)) d->OnClickOptionButton();
}

} // namespace game
