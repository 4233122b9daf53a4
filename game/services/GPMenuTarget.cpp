#include "game/services/GPMenuTarget.h"

#include "game/core/GameState.h"

namespace game {

int GPMenuTarget::HiddenAddGP(int number) {
  if (number < 0 || number >= static_cast<int>(gpValue.size())) return 0;
  const int amount = gpValue[static_cast<size_t>(number)];
  GameState& state = GameState::share();
  state.GP += amount;
  state.SaveGPValue();
  return amount;
}

} // namespace game
