/*
 * Touch and key share one path: the handler registered by name and the per-frame key poll both end
 * in OnButtonPressed, which passes functionName on.
 */
#include "game/arcade/SimpleButton.h"

#include "engine/input/Input.h"

namespace game {

SimpleButton::SimpleButton() {
  RegisterHandler("OnButtonPressed", [this] { OnButtonPressed(); });
}

void SimpleButton::OnButtonPressed() {
  if (engine::Object* receiver = target.get()) receiver->SendMessage(functionName);
}

void SimpleButton::Update() {
  if (keyCode != engine::KeyCode::None && engine::Input::GetKeyDown(keyCode)) OnButtonPressed();
}

} // namespace game
