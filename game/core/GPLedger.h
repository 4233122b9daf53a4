#pragma once
// The one way the player's GP balance changes. Every grant (the arcade's pay, a reward video, a bought pack, a
// sponsor offer) is a Credit and every price (the editor's menus, the preset store) a TryDebit; both stop at the
// ends of what the balance holds instead of wrapping, store the balance when the game's rules say (at once for
// purchases, offers and the arcade's pay, with the editor's next save for everything else), and raise Changed, which
// the counters on screen and anything else that follows the balance subscribe to.
//
// The balance itself is GP of GameState; reading it directly is fine, writing it goes through here (test fixtures
// that set up a balance are the exception, and raise nothing).
#include "game/core/GameEvent.h"

namespace game {

// Why the balance changed, for whoever follows it (the counters, the goals and their statistics).
enum class GPReason {
  arcadePay,       // the GP earned in an arcade visit, paid on leaving it
  rewardVideo,     // a reward video watched to the end
  packPurchase,    // a GP pack bought in the GP menu
  pendingPurchase, // a pack bought while no GP menu waited for it
  sponsorOffer,    // GP claimed from the sponsor offers
  storePurchase,   // a preset system bought in the preset store
  editorSpend,     // a price paid in an editor menu (orbits, bodies, looks)
  editorRefund,    // an editor price given back because what it paid for could not be made
};

// When the changed balance reaches the preference store.
enum class GPStore {
  now,          // stored at once (SaveGPValue): purchases, offers, the arcade's pay
  withNextSave, // kept in memory until the scene's next save (the editor saves on leaving, pausing and quitting)
};

// One change of the balance: delta is what was actually added (negative for a price), after saturation; balance is
// the balance after it.
struct GPChange {
  int delta = 0;
  int balance = 0;
  GPReason reason = GPReason::editorSpend;
};

class GPLedger {
public:
  // Whether the balance holds amount; false for a negative amount.
  static bool CanAfford(int amount);
  // Takes amount (>= 0) from the balance when it holds that much and returns true. With too little GP, or a negative
  // amount (refused with a line in the developer log), nothing changes and it returns false; the caller shows its
  // own "Not enough GP". A price of 0 succeeds and changes nothing.
  static bool TryDebit(int amount, GPReason reason, GPStore store);
  // Adds amount (>= 0) to the balance, stopping at the largest balance an int holds, and returns what was added.
  // A negative amount adds nothing (a line in the developer log). With GPStore::now the balance is stored even when
  // nothing was added, as the rules store it at that moment.
  static int Credit(int amount, GPReason reason, GPStore store);

  // Raised after every change of the balance that moved it (a delta of 0 raises nothing), before it is stored.
  static GameEvent<const GPChange&>& Changed();

  // A short name of a reason for the developer log and statistics ("arcade pay", "reward video" ...).
  static const char* ReasonName(GPReason reason);
};

} // namespace game
