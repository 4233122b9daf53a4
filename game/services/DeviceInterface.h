#pragma once
// The operations the device services need from a platform: advertising, the store, links, logging and quitting.
// This is the seam where a platform's native support library plugs in. On Android an implementation would call the
// maker's native classes and receive their answers as calls by name (one text argument) on the object named
// "DeviceCall Manager"; that bridge cannot be built for this desktop game, so DeviceDummy, the behaviour without
// any native library, is the implementation here. A test may supply its own to play the native library's part.
#include <string>
#include <string_view>

namespace game {

class DeviceInterface {
public:
  virtual ~DeviceInterface() = default;

  virtual void PrintLog(std::string_view data) = 0;
  // Later callbacks go to the object of this name.
  virtual void SendGameObjectName(std::string_view data) = 0;
  virtual void InitParamater(std::string_view data) = 0;
  // Starts the advertising networks and the store.
  virtual void InitSetup() = 0;
  virtual void OpenStoreReview() = 0;
  // Opens the store's page of the application with this identifier.
  virtual void OpenOtherGameLink(std::string_view linkAddress) = 0;
  // Opens the store's page listing all titles of the maker.
  virtual void OpenAllOtherGameLinks() = 0;
  virtual void OpenFacebookLink() = 0;
  // Asks the store for prices; answered by "PriceLoaded".
  virtual void LoadPrices() = 0;
  // The price text of pack number, as the store shows it.
  virtual std::string GetPrice(int number) = 0;
  // Buys pack number; answered by one of the purchase callbacks.
  virtual void PurchaseItem(int number) = 0;
  virtual void LoadRewardAd(int number) = 0;
  virtual bool isRewardAdAvailable(int number) = 0;
  // Plays a reward video; answered by "CompletedViewAd", "FailToCompletedViewAd" or "NoRewardAdCanPlay".
  virtual void PlayRewardAd(int number) = 0;
  virtual void ShowFullScreenAd(int number) = 0;
  virtual void LoadFullScreenAd(int number) = 0;
  virtual bool IsFullScreenAdAvailable(int number) = 0;
  // The application identifier (package name).
  virtual std::string GetPackageName() = 0;

  // Native store parts that the pending-purchase check uses: whether a store manager exists, connecting to it, and
  // asking for purchases finished while the game was away (answered by "CompletePendingPurchase" for each).
  virtual bool HasStoreManager() = 0;
  virtual void LoadIapManager() = 0;
  virtual void CheckPurchasedItem() = 0;
  // A message box of the platform.
  virtual void ShowMessage(std::string_view title, std::string_view message) = 0;
  // Ends the application.
  virtual void QuitGame() = 0;
};

} // namespace game
