#pragma once
// The device without any native library: the desktop's implementation of DeviceInterface. There are no ads (none
// is ever available), the store is a stand-in that lists fixed dollar prices and completes every purchase at once,
// and links open in the desktop's browser. Its answers reach the game the way a native library's would: as calls
// by name with one text argument on the callback object (see SendGameObjectName), at once.
#include "game/services/DeviceInterface.h"

#include <string>

namespace game {

class DeviceDummy : public DeviceInterface {
public:
  // Writes to the developer log.
  void PrintLog(std::string_view data) override;
  void SendGameObjectName(std::string_view data) override { gameObjectName = data; }
  void InitParamater(std::string_view /*data*/) override {}
  void InitSetup() override {}
  // Opens this application's store page.
  void OpenStoreReview() override;
  // Logs "Open " + the id and opens the store page of that application (the id is checked first).
  void OpenOtherGameLink(std::string_view linkAddress) override;
  // Opens the store page of the maker's titles.
  void OpenAllOtherGameLinks() override;
  // Opens the maker's social page.
  void OpenFacebookLink() override;
  // Answers "PriceLoaded" at once.
  void LoadPrices() override;
  // "$4.99", "$9.99", "$14.99", "$19.99" for packs 1-4, "$1.99" for any other number.
  std::string GetPrice(int number) override;
  // Answers "FinishedPurchaseItem" with the number at once.
  void PurchaseItem(int number) override;
  void LoadRewardAd(int /*number*/) override {}
  bool isRewardAdAvailable(int /*number*/) override { return false; }
  // Answers "CompletedViewAd" at once.
  void PlayRewardAd(int number) override;
  void ShowFullScreenAd(int /*number*/) override {}
  void LoadFullScreenAd(int /*number*/) override {}
  bool IsFullScreenAdAvailable(int /*number*/) override { return false; }
  std::string GetPackageName() override;

  bool HasStoreManager() override { return false; }
  void LoadIapManager() override {}
  void CheckPurchasedItem() override {}
  // There is no message box on the desktop: the message goes to the developer log.
  void ShowMessage(std::string_view title, std::string_view message) override;
  // The engine's quit.
  void QuitGame() override;

  // The object that receives the answers.
  std::string gameObjectName;
};

} // namespace game
