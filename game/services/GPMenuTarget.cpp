/*
 * Books a pack's GP directly in the ledger, checking the number before it is used as an index.
 */
#include "game/services/GPMenuTarget.h"

#include "game/core/GPLedger.h"

namespace game {

int GPMenuTarget::HiddenAddGP(int number) {
  if (number < 0 || number >= static_cast<int>(gpValue.size())) return 0;
  const int amount = gpValue[static_cast<size_t>(number)];
  GPLedger::Credit(amount, GPReason::pendingPurchase, GPStore::now);
  return amount;
}

} // namespace game
