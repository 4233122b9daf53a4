#pragma once
// What the device services call back on the GP menu (the menu where the player buys GP packs and watches reward
// videos): store prices, purchase outcomes and reward-video results. The GP menu of the editor derives from this;
// the device services hold it by a Ref, so results for a menu that no longer exists are dropped. Also the GP packs
// themselves, which the store sells in this order.
#include "engine/core/Behaviour.h"

#include <array>
#include <string>

namespace game {

class GPMenuTarget : public engine::Behaviour {
public:
  // GP of each pack, by pack number 0-4.
  static constexpr std::array<int, 5> gpValue = {4500, 15000, 40000, 75000, 120000};

  // Credits a pack bought while no menu waited for it (a purchase left pending): GP += its value, stored at once.
  // Returns the GP added; a number outside 0-4 adds nothing and returns 0.
  static int HiddenAddGP(int number);

  // One pack's price as the store shows it (localised text, shown unchanged).
  virtual void ConfigPrice(int index, const std::string& priceString) = 0;
  // All prices are in.
  virtual void PriceUpdateCompleted() = 0;
  // The store failed; parameter is a localisation key ("Server Error" or the store's own).
  virtual void AppstoreError(const std::string& parameter) = 0;
  virtual void PurchaseCanceled() = 0;
  // The purchase of pack number (0-4) went through.
  virtual void FinishedPurchaseItem(int number) = 0;
  // The purchase waits for the player to finish it outside the game.
  virtual void PendingPurchase() = 0;
  // A reward video ended: watched to the end, or not with an already localised reason.
  virtual void FeedbackOfGetFreeGP(bool isSuccess, const std::string& errorMessage) = 0;
};

} // namespace game
