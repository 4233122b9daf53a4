#pragma once
// Where the buttons that lead to a store go. On a device with a store (a platform's native library) they do what
// they always did: the review opens this game's store page, sharing hands the store link to the share sheet, "More
// Games" opens the maker's list in the store. The desktop has no store and no share sheet, and this game is in no
// store there, so those store pages do not exist: each such button then leads to the page the settings name for it
// ("links.reviewPage", "links.sharePage", "links.moreGamesPage"), and without one the menus hide the button.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class StoreLinks {
public:
  enum class Link { Review, Share, MoreGames };

  // Whether the running device has a store (anything but the desktop's DeviceDummy).
  static bool HasStore();
  // The page set in the settings for a link on a device without a store; empty when none is set or the address is
  // not a safe web address (logged).
  static std::string DesktopPage(Link link);
  // Whether a button of this link has somewhere to go.
  static bool Available(Link link);
  // Follows the link: the store's way with a store, else the settings' page; never opens a store page that does
  // not exist (without a store and a page, nothing opens and the developer log says why).
  static void Open(Link link);
};

// On a button that leads to a store: hides the button (deactivates its object) when it wakes on a device where
// its link has nowhere to go.
class StoreLinkButton : public engine::Behaviour {
public:
  StoreLinks::Link link = StoreLinks::Link::Review;
  void Awake() override;
};

} // namespace game
