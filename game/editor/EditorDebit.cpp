/*
 * Tests the balance before debiting, so the message appears only for a price that cannot be paid;
 * a negative amount goes straight to TryDebit.
 */
#include "game/editor/EditorDebit.h"

#include "game/core/GPLedger.h"
#include "game/editor/MessageLabel.h"
#include "uikit/Localization.h"

namespace game {

bool SuccessDebitGP(int amount, MessageLabel* message, const glm::vec3& messageAt) {
  if (amount >= 0 && !GPLedger::CanAfford(amount)) {
    if (message) message->Show(uikit::Localization::Get("Not enough GP"), messageAt, true);
    return false;
  }
  return GPLedger::TryDebit(amount, GPReason::editorSpend, GPStore::withNextSave);
}

} // namespace game
