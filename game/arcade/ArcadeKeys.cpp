#include "game/arcade/ArcadeKeys.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {

using engine::KeyCode;

// Down counts too: a key pressed and released within one frame is no longer held at the frame's end.
bool Held(KeyCode a, KeyCode b) {
  return engine::Input::GetKey(a) || engine::Input::GetKey(b) || engine::Input::GetKeyDown(a) ||
         engine::Input::GetKeyDown(b);
}

bool WentDown(KeyCode a, KeyCode b) { return engine::Input::GetKeyDown(a) || engine::Input::GetKeyDown(b); }

bool AnyWentDown() {
  return WentDown(KeyCode::UpArrow, KeyCode::W) || WentDown(KeyCode::DownArrow, KeyCode::S) ||
         WentDown(KeyCode::LeftArrow, KeyCode::A) || WentDown(KeyCode::RightArrow, KeyCode::D);
}

bool Pressed(float trigger, bool shoulder) { return shoulder || trigger > ArcadeKeys::kTriggerPress; }

void Press(const engine::Ref<CButton>& button) {
  CButton* b = button.get();
  if (b && b->isActiveAndEnabled()) b->OnButtonPressed();
}

} // namespace

glm::vec2 ArcadeKeys::KeyDirection() {
  glm::vec2 d(0.0f);
  if (Held(KeyCode::UpArrow, KeyCode::W)) d.y += 1.0f;
  if (Held(KeyCode::DownArrow, KeyCode::S)) d.y -= 1.0f;
  if (Held(KeyCode::RightArrow, KeyCode::D)) d.x += 1.0f;
  if (Held(KeyCode::LeftArrow, KeyCode::A)) d.x -= 1.0f;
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
  if (Pressed(pad.leftTrigger, pad.leftShoulder) && !Pressed(before.leftTrigger, before.leftShoulder))
    Press(d->pullButton);
  if (Pressed(pad.rightTrigger, pad.rightShoulder) && !Pressed(before.rightTrigger, before.rightShoulder))
    Press(d->pushButton);
  if (pad.start && !before.start) d->OnClickOptionButton();
}

} // namespace game
