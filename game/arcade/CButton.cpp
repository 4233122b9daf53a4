#include "game/arcade/CButton.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "uikit/UILabel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"

#include <algorithm>

namespace game {

CButton::CButton() {
  RegisterHandler("OnButtonPressed", [this] { OnButtonPressed(); });
  // The player control switches charging by name: 1 while other systems are inside its field, 0 once none is.
  RegisterHandler("Charging", [this](int state) { Charging(state != 0); });
}

void CButton::Awake() {
  if (ring) ringNormalColor = ring->color();
  if (textLabel) textNormalColor = textLabel->color();
  chargeCount = 0.0f;
  if (bar) bar->SetValue(0.0f);
}

void CButton::ConfigChargingTime(float newChargeTime) {
  chargeTime = newChargeTime;
  object().SetActive(true);
  if (charging_) StopRoutine(charging_);
  charging_ = StartRoutine(ChargingLoop());
}

engine::Routine CButton::ChargingLoop() {
  for (;;) {
    co_await engine::EndOfFrame{};
    // Paused is judged by the frame's own scaled time, not the scale at its end: the frame in which a menu opens
    // has already moved the game by its time, and the charge keeps step with it.
    const float dt = engine::Time::deltaTime();
    if (!isCharging || isFull || dt <= 0.0f) continue;
    waitTime += dt;
    if (waitTime < kStartDelay) continue;
    chargeCount = std::min(chargeCount + dt, chargeTime);
    if (chargeCount >= chargeTime) isFull = true;
    if (bar) bar->SetValue(chargeTime > 0.0f ? chargeCount / chargeTime : 1.0f);
    if (isFull) ShowFull(true);
  }
}

void CButton::Update() {
  if (engine::Time::timeScale() == 0.0f) return; // the arcade is paused under a menu: its keys wait too
  for (engine::KeyCode key : code)
    if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) {
      OnButtonPressed();
      return;
    }
}

void CButton::OnButtonPressed() {
  if (!isFull) return;
  Clear();
  if (engine::Object* receiver = target.get()) receiver->SendMessage(functionName);
}

void CButton::Clear() {
  isFull = false;
  chargeCount = 0.0f;
  waitTime = 0.0f;
  if (bar) bar->SetValue(0.0f);
  ShowFull(false);
}

void CButton::Charging(bool state) {
  if (state == isCharging) return;
  isCharging = state;
  if (!state) Clear();
}

void CButton::ShowFull(bool full) {
  if (textLabel) textLabel->SetColor(full ? textFullColor : textNormalColor);
  if (keyLabel) keyLabel->SetColor(full ? textFullColor : textNormalColor);
  if (ring) ring->SetColor(full ? ringFullColor : ringNormalColor);
}

} // namespace game
