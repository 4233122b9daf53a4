/*
 * Joins the game to the device through one manager object, which share makes on first use and
 * which lives on across scenes. Requests go out through the device it owns; results come back by
 * name to the handlers of RegisterCallbacks, which pass them to the menu remembered by LoadPrices
 * for purchases or ConfigRewardAd for reward ads. Full-screen ads are gated by consent and by an
 * end time per slot kept in Prefs. A coroutine also keeps a desktop window near 16:9. The factory,
 * clock and log switch belong to the run, so they outlast the manager.
 */
#include "game/services/DeviceCallManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "game/services/AdPrivacy.h"
#include "game/services/DeviceDummy.h"
#include "game/services/RewardOffer.h"
#include "uikit/Localization.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace game {
namespace {
using namespace std::chrono;
using engine::Log;
using engine::Prefs;

// The run's device services: the instance, the device the next one gets and the clock of the ad timers.
struct Services {
  engine::Ref<DeviceCallManager> instance;
  DeviceCallManager::DeviceFactory deviceFactory;
  DeviceCallManager::Clock nowClock;
  bool debugLogEnable = false;
};
Services& Run() { return engine::Runtime::Current().State<Services>(); }

constexpr int kPacks = static_cast<int>(GPMenuTarget::gpValue.size());

std::string AdTimeKey(int number) { return DeviceCallManager::kAdTimeKey + std::to_string(number); }

// A decimal int, the whole text; nothing for anything else.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading blank or plus sign and reports overflow, so " 5", "+5" and
  // "99999999999" give nothing; the test of ptr turns away "12x".
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}
} // namespace

DeviceCallManager& DeviceCallManager::share() {
  if (DeviceCallManager* m = Run().instance.get()) return *m;
  engine::Object* object = engine::CreateObject(kObjectName);
  engine::DontDestroyOnLoad(object);
  DeviceCallManager* manager = object->AddComponent<DeviceCallManager>();
  // Stored before the device is made, so a call to share during the device's setup finds this
  // manager and does not make a second one.
  Run().instance = manager;
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetScreenNeverSleeps(true);
  manager->device = Run().deviceFactory ? Run().deviceFactory() : nullptr;
  // No factory, or one that gives null, leads to the dummy, so the device calls below need no null
  // test.
  if (!manager->device) manager->device = std::make_unique<DeviceDummy>();
  manager->device->SendGameObjectName(object->name());
  manager->device->InitSetup();
  return *manager;
}

void DeviceCallManager::Destory() {
  if (DeviceCallManager* m = Run().instance.get()) engine::Destroy(&m->object());
  // Reset at once, so exists answers false and the next share builds a new manager without waiting
  // for the old object to go.
  Run().instance.reset();
}

bool& DeviceCallManager::debugLogEnable() { return Run().debugLogEnable; }

bool DeviceCallManager::exists() { return static_cast<bool>(Run().instance); }

void DeviceCallManager::SetDeviceFactory(DeviceFactory factory) { Run().deviceFactory = std::move(factory); }

void DeviceCallManager::SetClock(Clock c) { Run().nowClock = std::move(c); }

system_clock::time_point DeviceCallManager::Now() { return Run().nowClock ? Run().nowClock() : system_clock::now(); }

std::string DeviceCallManager::GetString(std::string_view key) { return uikit::Localization::Get(key); }

DeviceCallManager::DeviceCallManager() {
  for (int n = 0; n < kAdSlots; ++n) {
    // The member's default is the fallback. A setting of zero, a negative one or NaN fails the
    // test below and leaves the default in place.
    const float fallback = fullscreenAd_timeout_time[static_cast<size_t>(n)];
    const float minutes = engine::Settings::GetFloat("ads.fullscreenMinutes" + std::to_string(n), fallback);
    if (minutes > 0.0f)
      fullscreenAd_timeout_time[static_cast<size_t>(n)] = minutes;
    else
      Log::Warning("setting ads.fullscreenMinutes{} must be above 0; {} minutes are used", n, fallback);
  }
  // Done in the constructor, before share creates the device, so results sent during the device's
  // setup already have their handlers.
  RegisterCallbacks();
}

void DeviceCallManager::Start() {
  AdPrivacy::StartRequestAdNetworkConsent();
  StartRoutine(ResolutionSequence());
  isSetup = true;
}

void DeviceCallManager::OnApplicationPause(bool paused) { engine::Application::SetScreenNeverSleeps(!paused); }

void DeviceCallManager::OnApplicationQuit() { engine::Application::SetScreenNeverSleeps(false); }

void DeviceCallManager::ChangeScene(std::string_view sceneName) { engine::SceneManager::LoadScene(sceneName); }

bool DeviceCallManager::noAd() const { return !AdPrivacy::IsInitialized(); }

bool DeviceCallManager::ValidSlot(int number, const char* what) const {
  if (number >= 0 && number < kAdSlots) return true;
  Log::Warning("{}: there is no full-screen ad slot {}", what, number);
  return false;
}

void DeviceCallManager::LoadFullScreenAd(int number) {
  if (noAd() || !ValidSlot(number, "LoadFullScreenAd")) return;
  // Set when the slot's wait is over and cleared only by showing the ad. While it is set, further
  // calls skip the time test and ask the device again, which allows a retry after a failed load.
  bool& pending = canDisplayFullscreenAd[static_cast<size_t>(number)];
  if (!pending && !IsAdTimeup(number)) return;
  pending = true;
  device->LoadFullScreenAd(number);
}

bool DeviceCallManager::IsFullScreenAdAvailable(int number) {
  if (noAd() || !ValidSlot(number, "IsFullScreenAdAvailable")) return false;
  // An ad the device holds is not offered until LoadFullScreenAd has found the slot due.
  if (!canDisplayFullscreenAd[static_cast<size_t>(number)]) return false;
  return device->IsFullScreenAdAvailable(number);
}

void DeviceCallManager::ShowFullScreenAd(int number) {
  if (noAd() || !IsFullScreenAdAvailable(number)) return;
  device->ShowFullScreenAd(number);
  // Showing the ad ends the slot's turn and starts a new wait, so the next load is refused until
  // that has passed.
  canDisplayFullscreenAd[static_cast<size_t>(number)] = false;
  SaveAdTime(number);
}

// Tells whether the slot's wait is over. The stored time is the end of the wait, not its start.
// With none stored, or one that cannot be read, slot 0 is due at once, while another slot saves an
// end time now and so begins its first wait.
bool DeviceCallManager::IsAdTimeup(int number) {
  if (!ValidSlot(number, "IsAdTimeup")) return false;
  const std::string key = AdTimeKey(number);
  std::optional<system_clock::time_point> until;
  if (Prefs::HasKey(key)) {
    const std::string text = Prefs::GetString(key);
    until = ParseTime(text);
    if (!until) Log::Warning("ad time {} = \"{}\" is not a date-time; it counts as missing", key, text);
  }
  bool timeup = false;
  if (until) {
    const auto now = Now();
    // SaveAdTime writes an end one timeout ahead, so an end more than two timeouts away points to
    // a clock set back, and the slot counts as due. With a timeout of 5 minutes and 12:05 stored,
    // a clock now at 11:50 gives 11:50 + 10 = 12:00, before 12:05, so the wait does not drag on.
    const auto period = duration_cast<system_clock::duration>(duration<double, std::ratio<60>>(
        2.0 * static_cast<double>(fullscreenAd_timeout_time[static_cast<size_t>(number)])));
    timeup = now > *until || now + period < *until;
  } else if (number == 0) {
    timeup = true;
  } else {
    SaveAdTime(number);
  }
  if (!timeup) Log::Info("Not Load this time");
  return timeup;
}

void DeviceCallManager::SaveAdTime(int number) {
  if (!ValidSlot(number, "SaveAdTime")) return;
  const auto minutes = duration<double, std::ratio<60>>(fullscreenAd_timeout_time[static_cast<size_t>(number)]);
  // FormatTime drops fractions of a second, so the stored end can be up to a second early.
  Prefs::SetString(AdTimeKey(number), FormatTime(Now() + duration_cast<system_clock::duration>(minutes)));
  Prefs::Save();
}

void DeviceCallManager::ClearAdTime() {
  for (int n = 0; n < kAdSlots; ++n) Prefs::DeleteKey(AdTimeKey(n));
  Prefs::Save();
}

void DeviceCallManager::LoadAdReward() {
  if (!noAd()) device->LoadRewardAd(0);
}

void DeviceCallManager::ConfigRewardAd(GPMenuTarget* gpMenu) {
  // Set before loading, so a result that arrives during the load already finds its menu.
  control = gpMenu;
  LoadAdReward();
}

bool DeviceCallManager::isRewardAdAvaialble() { return !noAd() && device->isRewardAdAvailable(0); }

void DeviceCallManager::RequestFreeGP() {
  if (!noAd()) device->PlayRewardAd(0);
}

void DeviceCallManager::LoadPrices(GPMenuTarget* target) {
  // Set before the request for the same reason as in ConfigRewardAd: a device may answer within
  // the call, and without a menu the answer is dropped.
  iapTarget = target;
  device->LoadPrices();
}

void DeviceCallManager::PurchaseItem(int number) { device->PurchaseItem(number); }

void DeviceCallManager::CheckAndroidIAP() { StartRoutine(CheckingSequence()); }

// Gives the store manager time to start before purchases are asked for. Both waits are fixed
// times; no reply from the device is awaited.
engine::Routine DeviceCallManager::CheckingSequence() {
  co_await engine::Seconds{1.0f};
  if (!device->HasStoreManager()) co_return;
  device->LoadIapManager();
  co_await engine::Seconds{1.5f};
  device->CheckPurchasedItem();
}

void DeviceCallManager::OpenStoreReview() { device->OpenStoreReview(); }
void DeviceCallManager::OpenOtherGameLink(std::string_view linkAddress) { device->OpenOtherGameLink(linkAddress); }
void DeviceCallManager::OpenAllOtherGameLinks() { device->OpenAllOtherGameLinks(); }
void DeviceCallManager::OpenFacebookLink() { device->OpenFacebookLink(); }
void DeviceCallManager::GameExit() { device->QuitGame(); }

void DeviceCallManager::PrintLog(std::string_view data) {
  if (debugLogEnable()) device->PrintLog(data);
}

void DeviceCallManager::RegisterCallbacks() {
  // Store results go to the registered menu only; without one (or once it is gone) they are dropped.
  auto store = [this](auto&& call) {
    // The menu is looked up when a message arrives, not when the handler is registered, so a menu
    // set later is the one reached. The call is copied because the handler outlives this method.
    return [this, call](const std::string& text) {
      if (GPMenuTarget* menu = iapTarget.get()) call(*menu, text);
    };
  };
  RegisterHandler("PriceLoaded", store([this](GPMenuTarget& menu, const std::string&) {
                    // The message's text is not used: each pack's price is read from the device,
                    // and the menu hears of completion only after the last one.
                    for (int i = 0; i < kPacks; ++i) menu.ConfigPrice(i, device->GetPrice(i));
                    menu.PriceUpdateCompleted();
                  }));
  RegisterHandler("AppstoreError", store([](GPMenuTarget& menu, const std::string& key) { menu.AppstoreError(key); }));
  RegisterHandler("UnableToPurchase",
                  store([](GPMenuTarget& menu, const std::string& key) { menu.AppstoreError(key); }));
  RegisterHandler("PurchaseCanceled", store([](GPMenuTarget& menu, const std::string&) { menu.PurchaseCanceled(); }));
  RegisterHandler("FinishedPurchaseItem", store([](GPMenuTarget& menu, const std::string& text) {
                    // A pack the game does not sell cannot be credited; the menu must not wait for ever either.
                    const auto number = ParseInt(text);
                    if (!number || *number < 0 || *number >= kPacks) {
                      Log::Error("FinishedPurchaseItem: \"{}\" is not a pack number 0-{}", text, kPacks - 1);
                      menu.AppstoreError("Server Error");
                      return;
                    }
                    menu.FinishedPurchaseItem(*number);
                  }));
  RegisterHandler("FinishedPurchaseRestore",
                  store([](GPMenuTarget& menu, const std::string&) { menu.AppstoreError("Server Error"); }));
  RegisterHandler("PendingPurchase", store([](GPMenuTarget& menu, const std::string&) { menu.PendingPurchase(); }));
  RegisterHandler("CompletePendingPurchase", [this](const std::string& text) {
    const auto number = ParseInt(text);
    if (!number) {
      Log::Error("CompletePendingPurchase: \"{}\" is not a pack number", text);
      return;
    }
    // Needs no menu, since a pending purchase may complete when none is open: the GP is added here
    // and the device shows the message. A result of 0 or less shows nothing.
    const int added = GPMenuTarget::HiddenAddGP(*number);
    if (added > 0)
      device->ShowMessage(GetString("Purchase completed"),
                          GetString("Added") + " " + std::to_string(added) + " " + GetString("GP"));
  });

  auto video = [this](bool success, std::string message) {
    // The message is a localization key, translated when the handler runs, so it follows the
    // language in use at that moment.
    return [this, success, message]() {
      if (GPMenuTarget* menu = control.get()) menu->FeedbackOfGetFreeGP(success, success ? "" : GetString(message));
    };
  };
  RegisterHandler("CompletedViewAd", video(true, ""));
  RegisterHandler("FailToCompletedViewAd", video(false, "In-completed Watching"));
  RegisterHandler("NoRewardAdCanPlay", video(false, "No Reward Ad"));

  RegisterHandler("ReceiveOffer", [](const std::string& text) {
    auto credit = ParseInt(text);
    if (!credit) {
      Log::Error("ReceiveOffer: \"{}\" is not a credit; passed on as an error", text);
      // The target gets -1 here just as from ReceiveOfferError, so its one method handles both
      // credits and errors.
      credit = -1;
    }
    if (engine::Object* target = RewardOffer::callBack().get()) target->SendMessage("ReceiveOffer", *credit);
  });
  RegisterHandler("ReceiveOfferError", []() {
    if (engine::Object* target = RewardOffer::callBack().get()) target->SendMessage("ReceiveOffer", -1);
  });
}

bool DeviceCallManager::IsResolutionUnsupported(float aspect, bool fullScreen) {
  // 16:9 is about 1.7778, so 1280 x 720 passes while 1024 x 768 (1.33) does not. Full screen is
  // left alone whatever its shape.
  return !fullScreen && (aspect > 1.78f || aspect < 1.77f);
}

DeviceCallManager::WindowSize DeviceCallManager::CorrectedWindowSize(int windowHeight, float dpi, int monitorWidth,
                                                                     int monitorHeight, bool firstTime) {
  // Above 110 dpi each fixed length below is doubled by the shift. The window's own height is
  // doubled only the first time, or it would grow at each later correction.
  const int s = dpi > 110.0f ? 1 : 0;
  const int w = firstTime ? windowHeight << s : windowHeight;
  // The height alone would let a portrait monitor's window run off its sides: the room across bounds it as well,
  // less a margin for the window's borders.
  const int acrossLimit = (monitorWidth - (100 << s)) * 9 / 16;
  // On a 1920 x 1080 monitor at 96 dpi the candidates are 950, 1080 - 200 = 880 and (1920 - 100) *
  // 9 / 16 = 1023, so the limit is 880.
  const int limit = std::min({s == 1 ? 1900 : 950, monitorHeight - (200 << s), acrossLimit});
  // The outer minimum matters on a small monitor: with a limit of 300, the least height of 400
  // would not fit, so 300 wins. An unknown monitor size can make the result zero or negative,
  // which CorrectResolution tests for.
  const int h = std::min(w > limit ? limit : std::max(w, 400 << s), limit);
  // Dividing first rounds the width down to a multiple of 16: a height of 720 gives 1280, and 880
  // gives 97 * 16 = 1552.
  return {h / 9 * 16, h};
}

void DeviceCallManager::CorrectResolution() {
  const bool firstTime = Prefs::GetInt(kInitialResetResolution, 0) == 0;
  const WindowSize size =
      CorrectedWindowSize(engine::Screen::height(), engine::Screen::dpi(), engine::Screen::monitorWidth(),
                          engine::Screen::monitorHeight(), firstTime);
  if (size.height < 1) {
    Log::Warning("window shape not corrected: the monitor is {} x {} pixels", engine::Screen::monitorWidth(),
                 engine::Screen::monitorHeight());
    return;
  }
  // Marked only after a usable size was found, so a failed attempt does not use up the first-time
  // doubling.
  if (firstTime) {
    Prefs::SetInt(kInitialResetResolution, 1);
    Prefs::Save();
  }
  // A height that is not a multiple of 9 gives a width a few pixels short of 16:9, which still reads as the wrong
  // shape; asking again for the size the window already has would only resize it to itself every few seconds.
  if (size.width == engine::Screen::width() && size.height == engine::Screen::height()) return;
  engine::Screen::SetResolution(size.width, size.height, false);
}

engine::Routine DeviceCallManager::ResolutionSequence() {
  co_await engine::EndOfFrame{};
  // Looks once a second for as long as the manager lives. After a correction it waits three
  // seconds more, which gives the window time to take its new size before it is measured again.
  while (true) {
    // Only a desktop window has a shape to keep; headless runs have none.
    const bool windowed = engine::Screen::state().hostAppliesResolution;
    if (windowed && IsResolutionUnsupported(engine::Screen::aspect(), engine::Screen::fullScreen())) {
      CorrectResolution();
      co_await engine::SecondsRealtime{3.0f};
    }
    co_await engine::SecondsRealtime{1.0f};
  }
}

std::string DeviceCallManager::FormatTime(system_clock::time_point t) {
  // Rounds down to whole seconds, then to the start of the day; the difference between the two is
  // the time of day. The result is in UTC, as the final Z says, and has the exact form ParseTime
  // accepts.
  const auto secs = floor<seconds>(t);
  const auto dayStart = floor<days>(secs);
  const year_month_day ymd{dayStart};
  const hh_mm_ss hms{secs - dayStart};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

std::optional<system_clock::time_point> DeviceCallManager::ParseTime(std::string_view text) {
  // Exactly "YYYY-MM-DDTHH:MM:SSZ".
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z')
    return std::nullopt;
  auto field = [&](size_t at, size_t len) -> std::optional<int> {
    const std::string_view part = text.substr(at, len);
    // ParseInt alone would take a minus sign, so "-5" as a month is turned away here.
    if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return ParseInt(part);
  };
  const auto y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // ok() refuses dates such as 30 February or month 13. A leap second, written as 60, is refused
  // too.
  if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s};
}

} // namespace game
