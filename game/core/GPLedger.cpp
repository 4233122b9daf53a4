/*
 * Checks an amount, works out a new balance that fits an int, and hands it to Apply, which
 * TryDebit and Credit share. Apply sets GP on the shared GameState, raises Changed if the balance
 * moved, and then stores it if asked.
 */
#include "game/core/GPLedger.h"

#include "engine/platform/Log.h"
#include "game/core/GameState.h"

#include <limits>

namespace game {
namespace {
void Apply(GameState& state, int balance, GPReason reason, GPStore store) {
  const int delta = balance - state.GP;
  state.GP = balance;
  // Raised after GP is set, so a handler that reads GameState sees the new balance.
  if (delta != 0) GPLedger::Changed().Raise(GPChange{delta, balance, reason});
  if (store == GPStore::now) state.SaveGPValue();
}
} // namespace

bool GPLedger::CanAfford(int amount) { return amount >= 0 && GameState::share().GP >= amount; }

bool GPLedger::TryDebit(int amount, GPReason reason, GPStore store) {
  if (amount < 0) {
    engine::Log::Error("GP: refused a negative price of {} GP ({})", amount, ReasonName(reason));
    return false;
  }
  GameState& state = GameState::share();
  if (state.GP < amount) return false;
  // GP >= amount >= 0: the difference cannot leave the range of an int.
  Apply(state, state.GP - amount, reason, store);
  return true;
}

int GPLedger::Credit(int amount, GPReason reason, GPStore store) {
  if (amount < 0) {
    engine::Log::Error("GP: refused a negative grant of {} GP ({})", amount, ReasonName(reason));
    return 0;
  }
  GameState& state = GameState::share();
  const int before = state.GP;
  // From a balance 10 below the maximum, a grant of 25 adds 10. A negative balance gets the full
  // range as room, because subtracting it from the maximum would overflow.
  const int room = before < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::max() - before;
  const int added = amount > room ? room : amount;
  Apply(state, before + added, reason, store);
  return added;
}

GameEvent<const GPChange&>& GPLedger::Changed() {
  // Built on the first call, so subscribing does not depend on the order in which files initialise
  // their statics.
  static GameEvent<const GPChange&> event;
  return event;
}

const char* GPLedger::ReasonName(GPReason reason) {
  switch (reason) {
  case GPReason::arcadePay:
    return "arcade pay";
  case GPReason::rewardVideo:
    return "reward video";
  case GPReason::packPurchase:
    return "pack purchase";
  case GPReason::pendingPurchase:
    return "pending purchase";
  case GPReason::sponsorOffer:
    return "sponsor offer";
  case GPReason::storePurchase:
    return "store purchase";
  case GPReason::editorSpend:
    return "editor spend";
  case GPReason::editorRefund:
    return "editor refund";
  }
  return "unknown";
}

} // namespace game
