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
};

} // namespace game
