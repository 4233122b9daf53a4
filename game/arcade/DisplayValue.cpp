/*
 * Rolls a shown counter towards its real value, one step a frame.
 */
#include "game/arcade/DisplayValue.h"

#include "uikit/UILabel.h"

#include <string>

namespace game {

int DisplayValue::NextValue(int shown, int real) {
  // Widened so that the subtraction cannot overflow an int. From 0 to 250 the steps show 100, 200,
  // 210, 220, 230, 240, 250.
  const long long difference = static_cast<long long>(real) - shown;
  if (difference > 100) return shown + 100;
  if (difference >= 10) return shown + 10;
  return real;
}

void DisplayValue::Start() {
  if (label) label->SetText("0");
  StartRoutine(RollLoop());
}

engine::Routine DisplayValue::RollLoop() {
  for (;;) {
    co_await engine::EndOfFrame{};
    if (displayValue == realValue) continue;
    displayValue = NextValue(displayValue, realValue);
    if (label) label->SetText(std::to_string(displayValue));
  }
}

} // namespace game
