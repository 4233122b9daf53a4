#pragma once
// The device services: the one object that connects the game to the platform. It changes scenes, shows full-screen
// ads on a timer, plays reward videos, sells the GP packs through the store, opens store and social links, quits,
// and on the desktop keeps the window at a 16:9 shape. It lives on the object named "DeviceCall Manager", made on
// the first access to share() and kept across scene changes (in tests, until their engine ends).
//
// The platform answers by name: handlers named after the native callbacks ("PriceLoaded", "FinishedPurchaseItem",
// "CompletedViewAd", "ReceiveOffer" ...) each take one text argument and are called on that object, on the main
// thread (see SendNativeCallback). Store results go to the registered GP menu (iapTarget), video results to the
// menu that asked (control); results for a menu that no longer exists are dropped, except pending purchases, which
// are credited directly.
#include "engine/core/Behaviour.h"
#include "game/services/DeviceInterface.h"
#include "game/services/GPMenuTarget.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DeviceCallManager : public engine::Behaviour {
public:
  static constexpr const char* kObjectName = "DeviceCall Manager";
  // Full-screen ad slots: 0 for the arcade's game-over menu, 1 for entering the editor.
  static constexpr int kAdSlots = 2;
  // The preference key prefix of the slot timers ("SpecialTime-0", "SpecialTime-1").
  static constexpr const char* kAdTimeKey = "SpecialTime-";
  // The preference key set once the window shape was first corrected.
  static constexpr const char* kInitialResetResolution = "InitialResetResolution";

  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using DeviceFactory = std::function<std::unique_ptr<DeviceInterface>()>;

  // The singleton, made first when there is none: frame rate 60 without vertical sync, the screen kept awake, the
  // platform device told the callback object's name and started.
  static DeviceCallManager& share();
  static DeviceCallManager& Setup() { return share(); }
  // Destroys the object (at the end of the frame) and clears share.
  static void Destory();
  static bool exists();
  // The device the next singleton gets (tests play the native library with one); an empty factory gives DeviceDummy.
  static void SetDeviceFactory(DeviceFactory factory);
  // The UTC clock of the ad timers (tests set "now"); an empty clock restores the system clock.
  static void SetClock(Clock clock);
  static std::chrono::system_clock::time_point Now();
  // The text of a localisation key in the current language.
  static std::string GetString(std::string_view key);
  // Native debug logging (PrintLog) on or off.
  static bool& debugLogEnable(); // the run's switch

  DeviceCallManager();

  // Loads the named scene, replacing the current one at the end of the frame.
  static void ChangeScene(std::string_view sceneName);

  // Full-screen ads by slot (0 or 1; any other slot is refused with a log line).
  // Requests an ad unless ads are off, or none was pending and the slot's timer has not run out.
  void LoadFullScreenAd(int number);
  bool IsFullScreenAdAvailable(int number);
  // Shows the slot's ad when one is ready, and starts the slot's timer.
  void ShowFullScreenAd(int number);
  // Whether the slot may load its next ad: now is past the stored time, or the stored time is implausibly far ahead
  // (more than twice the slot's minutes). A missing or unreadable time counts as run out for slot 0 and starts the
  // timer of any other slot. Every false logs "Not Load this time".
  bool IsAdTimeup(int number);
  // The slot's time <- now + the slot's minutes (UTC date-time text); flushed.
  void SaveAdTime(int number);
  // Deletes both slot times; flushed.
  void ClearAdTime();

  // Reward videos (native reward slot 0).
  void LoadAdReward();
  // Registers the menu for video results and loads a video.
  void ConfigRewardAd(GPMenuTarget* gpMenu);
  bool isRewardAdAvaialble();
  void RequestFreeGP();

  // Store: registers the menu for store results and asks for prices.
  void LoadPrices(GPMenuTarget* target);
  void PurchaseItem(int number);
  // After 1 s, connects to the store (when there is a store manager) and 1.5 s later asks for purchases that
  // finished while the game was away; they arrive as "CompletePendingPurchase" and are credited even without a menu.
  void CheckAndroidIAP();

  void OpenStoreReview();
  // Opens the store page of the application with this store id.
  void OpenOtherGameLink(std::string_view linkAddress);
  void OpenAllOtherGameLinks();
  void OpenFacebookLink();
  // Quits the application (the engine's quit on the desktop).
  void GameExit();
  // The native log, when debugLogEnable.
  void PrintLog(std::string_view data);
  DeviceInterface& GetDevice() { return *device; }

  // While the consent bridge reports that consent is not settled, no ad is loaded, shown or played.
  bool noAd() const;

  // Window shape on the desktop. A window is of the wrong shape when it is not full screen and its aspect ratio is
  // above 1.78 or below 1.77.
  static bool IsResolutionUnsupported(float aspect, bool fullScreen);
  // The corrected window size for a window height (pixels) on a monitor: s = 1 above 110 dpi, else 0; the height is
  // doubled (shifted by s) the first time; limit = min(1900 or 950, monitor height - (200 << s)); the height becomes
  // the limit when above it, else at least 400 << s; the width is height / 9 * 16 (integers). The whole window stays
  // on the monitor, still 16:9: the height is also kept to what a width of the monitor's width - (100 << s) allows,
  // and never above the limit (so a portrait monitor gets a window as wide as it can hold, not a wider one).
  struct WindowSize {
    int width = 0;
    int height = 0;
  };
  static WindowSize CorrectedWindowSize(int windowHeight, float dpi, int monitorWidth, int monitorHeight,
                                        bool firstTime);

  // The text form of the slot times: "2026-12-29T10:20:00Z" (UTC, whole seconds).
  static std::string FormatTime(std::chrono::system_clock::time_point t);
  // Reads that form back; nothing for any other text.
  static std::optional<std::chrono::system_clock::time_point> ParseTime(std::string_view text);

  std::unique_ptr<DeviceInterface> device;
  bool isSetup = false;
  // Per slot: an ad was requested and not yet shown.
  std::array<bool, kAdSlots> canDisplayFullscreenAd{};
  // Per slot: minutes between ads (settings "ads.fullscreenMinutes0/1", 20 and 30).
  std::array<float, kAdSlots> fullscreenAd_timeout_time{20.0f, 30.0f};
  // The menu that receives store results.
  engine::Ref<GPMenuTarget> iapTarget;
  // The menu that receives reward-video results.
  engine::Ref<GPMenuTarget> control;

  // Runs when the singleton first starts: asks for ad consent and starts the window-shape routine.
  void Start() override;
  // Paused, the screen goes back to the system's sleep setting; resumed, it is kept awake again.
  void OnApplicationPause(bool paused) override;
  // On quit the system's sleep setting is restored.
  void OnApplicationQuit() override;

private:
  void RegisterCallbacks();
  bool ValidSlot(int number, const char* what) const;
  engine::Routine CheckingSequence();
  engine::Routine ResolutionSequence();
  void CorrectResolution();
};

} // namespace game
