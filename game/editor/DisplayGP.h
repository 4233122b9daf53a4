#pragma once
// The GP counter that is always on screen in the editor. It rolls toward the player's balance: each frame it covers
// half the remaining distance and lands on the balance once within 9 (1000 -> 1100 shows 1050, 1075, 1087, 1093,
// 1100). It follows the balance through the GP ledger's Changed event: a change starts the roll, which runs once per
// frame (at the end of the frame) until the shown value lands, and then waits for the next change.
#include "engine/core/Behaviour.h"
#include "game/core/GameEvent.h"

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
  // The balance the counter rolls toward: the balance at Start, then the last one the ledger announced.
  int targetGP = 0;
  engine::Ref<GameState> state;

  // One roll step: returns the new value shown and writes title + value to the label (when there is one).
  static int UpdateLabel(uikit::UILabel* label, const std::string& title, int currentvalue, int number);
  // The title in the current language, written again at once.
  void OnChangeLanguage();

  void Start() override;
  // A counter shown again catches up with the changes it missed while hidden (its roll stops with it).
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  engine::Routine Roll();
  std::string Title() const;

  Subscription changed_;
  bool rolling_ = false;
};

} // namespace game
