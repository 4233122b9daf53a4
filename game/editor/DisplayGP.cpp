#include "game/editor/DisplayGP.h"

#include "game/core/GameState.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <cstdlib>

namespace game {

int DisplayGP::UpdateLabel(uikit::UILabel* label, const std::string& title, int currentvalue, int number) {
  // Halve the gap in 64 bits: a balance and a shown value far apart must not overflow.
  const long long a = (static_cast<long long>(number) - currentvalue) / 2;
  const int value = std::llabs(a) < 5 ? number : static_cast<int>(currentvalue + a);
  if (label) label->SetText(title + std::to_string(value));
  return value;
}

std::string DisplayGP::Title() const { return uikit::Localization::Get("GP") + " "; }

void DisplayGP::Start() {
  state = &GameState::share();
  displayGP = state->GP;
  if (LabelGP) LabelGP->SetText(Title() + std::to_string(displayGP));
  StartRoutine(RollLoop());
}

engine::Routine DisplayGP::RollLoop() {
  for (;;) {
    if (GameState* s = state.get(); s && displayGP != s->GP)
      displayGP = UpdateLabel(LabelGP.get(), Title(), displayGP, s->GP);
    co_await engine::EndOfFrame{};
  }
}

void DisplayGP::OnChangeLanguage() {
  if (GameState* s = state.get()) displayGP = UpdateLabel(LabelGP.get(), Title(), displayGP, s->GP);
}

} // namespace game
