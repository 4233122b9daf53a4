#include "game/services/GPMenuTarget.h"

#include "game/core/GameState.h"

#include <limits>

namespace game {

int GPMenuTarget::HiddenAddGP(int number) {
  if (number < 0 || number >= static_cast<int>(gpValue.size())) return 0;
  const int amount = gpValue[static_cast<size_t>(number)];
  CreditGP(amount);
  GameState::share().SaveGPValue();
  return amount;
}

void GPMenuTarget::CreditGP(int amount) {
  if (amount <= 0) return;
  GameState& state = GameState::share();
  state.GP = state.GP > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max() : state.GP + amount;
}

} // namespace game
