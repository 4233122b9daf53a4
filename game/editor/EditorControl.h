#pragma once
// The editor scene's controller as its menus see it. The menus never include the scene: the scene's builder hands
// them its controller (MainUIControl) through this base, and buttons that go back to a menu of the controller call
// it by name on the controller's object.
#include "engine/core/Behaviour.h"

namespace game {

class EditorControl : public engine::Behaviour {
public:
  // Hides the menu on screen and shows the main menu.
  virtual void BackToMainMenu() = 0;
  // Sent by name to the menu shown when the player presses the back key (Escape). A menu with inner panels handles
  // it (one panel back, or out of the menu as its Back button does); the controller backs out of any other menu.
  static constexpr const char* kBackKeyMessage = "OnBackKey";
};

} // namespace game
