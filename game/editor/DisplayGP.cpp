/*
 * Keeps a shown number chasing a target. Ledger changes only move targetGP; Roll does the
 * stepping, and rolling_ keeps a second Roll from starting beside it.
 */
#include "game/editor/DisplayGP.h"

#include "game/core/GPLedger.h"
#include "game/core/GameState.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <cstdlib>

namespace game {

int DisplayGP::UpdateLabel(uikit::UILabel* label, const std::string& title, int currentvalue, int number) {
  // Halve the gap in 64 bits: a balance and a shown value far apart must not overflow.
  const long long a = (static_cast<long long>(number) - currentvalue) / 2;
  // A gap of 9 halves to 4 and lands; a gap of 10 moves by 5. Without the landing a gap of 1 would
  // halve to 0 and never close.
  const int value = std::llabs(a) < 5 ? number : static_cast<int>(currentvalue + a);
  if (label) label->SetText(title + std::to_string(value));
  return value;
}

std::string DisplayGP::Title() const { return uikit::Localization::Get("GP") + " "; }

void DisplayGP::Start() {
  state = &GameState::share();
  displayGP = targetGP = state->GP;
  if (LabelGP) LabelGP->SetText(Title() + std::to_string(displayGP));
  changed_ = GPLedger::Changed().Subscribe([this](const GPChange& change) {
    targetGP = change.balance;
    if (!rolling_ && object().activeInHierarchy()) StartRoutine(Roll());
  });
}

void DisplayGP::OnEnable() {
  // Before Start there is no subscription, so the first enabling does not roll up from 0.
  if (changed_ && !rolling_ && displayGP != targetGP) StartRoutine(Roll());
}

void DisplayGP::OnDisable() {
  // Only a hidden object stops its routines; a counter merely disabled keeps rolling.
  if (!object().activeInHierarchy()) rolling_ = false;
}

// The handler captures this, so it must not outlive the counter.
void DisplayGP::OnDestroy() { changed_.Reset(); }

engine::Routine DisplayGP::Roll() {
  rolling_ = true;
  co_await engine::EndOfFrame{};
  // The target is read again on each pass, so a change during a roll simply redirects it.
  while (displayGP != targetGP) {
    displayGP = UpdateLabel(LabelGP.get(), Title(), displayGP, targetGP);
    if (displayGP != targetGP) co_await engine::EndOfFrame{};
  }
  rolling_ = false;
}

void DisplayGP::OnChangeLanguage() { displayGP = UpdateLabel(LabelGP.get(), Title(), displayGP, targetGP); }

} // namespace game
