#pragma once
// The option menu's consent button: its button object is shown only when advertising consent is settled and the
// player is in the EU (checked each time the menu opens); a click ("OnClick") lets the player change the choice.
#include "engine/core/Behaviour.h"

namespace game {

class PrivacyButton : public engine::Behaviour {
public:
  PrivacyButton();
  // The button object to show or hide (set by the scene).
  engine::Ref<engine::Object> button;
  // Shows or hides the button from the consent state.
  void OnEnable() override;
  void OnClick();
};

} // namespace game
