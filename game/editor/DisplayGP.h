#pragma once
// The GP counter that is always on screen in the editor. It rolls toward the player's balance: each frame it covers
// half the remaining distance and lands on the balance once within 9 (1000 -> 1100 shows 1050, 1075, 1087, 1093,
// 1100).
#include "engine/core/Behaviour.h"

#include <string>

namespace uikit {
class UILabel;
}

namespace game {

class GameState;

class DisplayGP : public engine::Behaviour {
public:
  engine::Ref<uikit::UILabel> LabelGP;
  int displayGP = 0;
  engine::Ref<GameState> state;

  // One roll step: returns the new value shown and writes title + value to the label (when there is one).
  static int UpdateLabel(uikit::UILabel* label, const std::string& title, int currentvalue, int number);
  // The title in the current language, written again at once.
  void OnChangeLanguage();

  void Start() override;

private:
  engine::Routine RollLoop();
  std::string Title() const;
};

} // namespace game
