/*
 * Decides where a store button leads, and hides it when it leads nowhere. The type of the running
 * device picks the route: a store device gets its native calls, and the other takes a page from
 * the settings. Available and Open share both tests, so a visible button and its click agree.
 */
#include "game/services/StoreLinks.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/services/CommonInvite.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/DeviceDummy.h"
#include "game/services/LinkOpener.h"

namespace game {
namespace {
const char* SettingKey(StoreLinks::Link link) {
  switch (link) {
  case StoreLinks::Link::Review:
    return "links.reviewPage";
  case StoreLinks::Link::Share:
    return "links.sharePage";
  case StoreLinks::Link::MoreGames:
    return "links.moreGamesPage";
  }
  return "";
}
} // namespace

// The pointer form of dynamic_cast yields null for any other device type instead of throwing.
bool StoreLinks::HasStore() { return dynamic_cast<DeviceDummy*>(&DeviceCallManager::share().GetDevice()) == nullptr; }

std::string StoreLinks::DesktopPage(Link link) {
  const std::string page = engine::Settings::GetString(SettingKey(link));
  if (page.empty()) return {};
  // An address that fails the check is treated like an unset one, so Open cannot pass it on.
  if (!LinkOpener::IsSafeWebAddress(page)) {
    engine::Log::Warning("setting {} is not a web address; the button that opens it stays hidden", SettingKey(link));
    return {};
  }
  return page;
}

bool StoreLinks::Available(Link link) { return HasStore() || !DesktopPage(link).empty(); }

void StoreLinks::Open(Link link) {
  if (HasStore()) {
    DeviceCallManager& device = DeviceCallManager::share();
    switch (link) {
    case Link::Review:
      device.OpenStoreReview();
      break;
    case Link::Share:
      CommonInvite::InviteFriend();
      break;
    case Link::MoreGames:
      device.OpenAllOtherGameLinks();
      break;
    }
    // Leaving here keeps a store device from also opening a settings page.
    return;
  }
  const std::string page = DesktopPage(link);
  if (page.empty()) {
    engine::Log::Info("no store on this device and no page set in {}: nothing to open", SettingKey(link));
    return;
  }
  LinkOpener::Open(page);
}

void StoreLinkButton::Awake() {
  // Checked once, so link must be set before the object wakes.
  if (!StoreLinks::Available(link)) object().SetActive(false);
}

} // namespace game
