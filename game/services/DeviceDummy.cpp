/*
 * Stands in for a native platform library by answering at once. Store and reward calls go straight
 * back to the game through SendNativeCallback, addressed to gameObjectName, so that name has to be
 * set before the first of them. Links are opened through LinkOpener, and messages end up in the
 * log.
 */
#include "game/services/DeviceDummy.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/DevicePasscode.h"
#include "game/services/LinkOpener.h"
#include "game/services/NativeCallback.h"

#include <array>

namespace game {

void DeviceDummy::PrintLog(std::string_view data) { engine::Log::Info("{}", data); }

void DeviceDummy::OpenStoreReview() {
  // An empty link means there is nothing to open, so the call then does nothing.
  const std::string link = LinkOpener::LinkWithId("links.storeDetails", GetPackageName());
  if (!link.empty()) LinkOpener::Open(link);
}

void DeviceDummy::OpenOtherGameLink(std::string_view linkAddress) {
  engine::Log::Info("Open {}", linkAddress);
  const std::string link = LinkOpener::LinkWithId("links.storeDetails", linkAddress);
  if (!link.empty()) LinkOpener::Open(link);
}

void DeviceDummy::OpenAllOtherGameLinks() { LinkOpener::Open(engine::Settings::GetString("links.storeDeveloper")); }

void DeviceDummy::OpenFacebookLink() { LinkOpener::Open(engine::Settings::GetString("links.socialPage")); }

void DeviceDummy::LoadPrices() { SendNativeCallback(gameObjectName, "PriceLoaded"); }

// The first entry doubles as the fallback, so 0, 5 and -1 all give "$1.99", while 2 gives "$9.99".
std::string DeviceDummy::GetPrice(int number) {
  static constexpr std::array<const char*, 5> kPrices = {"$1.99", "$4.99", "$9.99", "$14.99", "$19.99"};
  if (number < 1 || number > 4) return kPrices[0];
  return kPrices[static_cast<size_t>(number)];
}

void DeviceDummy::PurchaseItem(int number) {
  // The number travels as text and is not range-checked here.
  SendNativeCallback(gameObjectName, "FinishedPurchaseItem", std::to_string(number));
}

void DeviceDummy::PlayRewardAd(int /*number*/) { SendNativeCallback(gameObjectName, "CompletedViewAd"); }

std::string DeviceDummy::GetPackageName() { return DevicePasscode::ApplicationIdentifier(); }

void DeviceDummy::ShowMessage(std::string_view title, std::string_view message) {
  engine::Log::Info("{}: {}", title, message);
}

void DeviceDummy::QuitGame() {
  // Without a running engine there is nothing to quit.
  if (engine::Engine* e = engine::Engine::TryGet()) e->RequestQuit();
}

} // namespace game
