#pragma once
// The arcade's end-of-game menu and its quit menu. The game-over menu, when first shown, names what happened to the
// player's system ("Planet is destroyed" for a lone body, "All planets are destroyed", the centre lost, or plain
// "Game Over"), makes a system that lost its centre lose all its other bodies too, shows a full-screen advert when
// one is ready and shows the invite controls. The quit menu has no behaviour of its own: its buttons call the
// display (GameUIControl).
#include "engine/core/Behaviour.h"

#include <string>

namespace uikit {
class UILabel;
}

namespace game {

class SolarSystem;

class GameOverMenu : public engine::Behaviour {
public:
  // Set in the scene.
  engine::Ref<uikit::UILabel> title;
  engine::Ref<engine::Object> inviteGroup;
  engine::Ref<engine::Object> promoteButton; // not used

  // The title for the player's system as it is now (and, for a lost centre, the order to destroy the rest).
  static std::string TitleFor(SolarSystem* solar);

  GameOverMenu();
  void OnClickInvite();
  // The first showing: the title, the advert, the invite controls.
  void OnEnable() override;

private:
  bool shown_ = false;
};

class GameQuitMenu : public engine::Behaviour {
public:
  engine::Ref<engine::Object> promoteButton; // not used
};

} // namespace game
