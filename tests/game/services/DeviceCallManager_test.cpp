// The device services: full-screen ad timers against a set clock, the store and reward videos answered by name as
// the native library would, pending purchases credited without a menu, offer credit, scene changes and quitting.
#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/DeviceDummy.h"
#include "game/services/NativeCallback.h"
#include "game/services/ServicesTestEnvironment.h"
#include "uikit/Localization.h"

#include <chrono>
#include <string>
#include <vector>

namespace {
using namespace std::chrono;
using engine::Prefs;
using game::DeviceCallManager;
using game::GPMenuTarget;
using game::SendNativeCallback;
using DeviceServicesTest = game::testing::ServicesTest;

// Native callbacks find their receiver by object name, so this has to equal the name of the live
// manager object. The scene change test checks that the manager hands that same name on to its
// device.
constexpr const char* kManager = DeviceCallManager::kObjectName;

// Goes through the same parser that the manager uses for stored times. A text that does not parse
// fails the test but does not stop it: the epoch is returned instead, so the empty optional is not
// dereferenced.
system_clock::time_point At(const char* text) {
  auto t = DeviceCallManager::ParseTime(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(system_clock::time_point{});
}

// Consent settled, as on a phone whose player agreed.
struct ConsentGiven : game::AdPrivacy::Native {
  // This answer opens the ad paths. A test that does not install it sees noAd() return true.
  bool IsInitialized() override { return true; }
};

// The desktop device, but with ads that load at once and a store manager; it records what was asked of it.
struct AdDevice : game::DeviceDummy {
  // Not owned. It points at the test's vector, so the test can still read what was asked after the
  // device itself has been handed over to the manager.
  std::vector<std::string>* journal;
  explicit AdDevice(std::vector<std::string>* j) : journal(j) {}
  void LoadFullScreenAd(int n) override { journal->push_back("LoadFullScreenAd " + std::to_string(n)); }
  // Says yes for any slot, so when the manager reports that no ad is available, the refusal comes
  // from the manager's own state and not from the device.
  bool IsFullScreenAdAvailable(int) override { return true; }
  void ShowFullScreenAd(int n) override { journal->push_back("ShowFullScreenAd " + std::to_string(n)); }
  void LoadRewardAd(int n) override { journal->push_back("LoadRewardAd " + std::to_string(n)); }
  bool isRewardAdAvailable(int) override { return true; }
  bool HasStoreManager() override { return true; }
  void LoadIapManager() override { journal->push_back("LoadIapManager"); }
  // A purchase of pack 1 finished while the game was away.
  void CheckPurchasedItem() override {
    // Written before the callback is sent, because the callback runs at once and adds a
    // ShowMessage entry of its own. The journal therefore reads CheckPurchasedItem first,
    // ShowMessage second.
    journal->push_back("CheckPurchasedItem");
    SendNativeCallback(gameObjectName, "CompletePendingPurchase", "1");
  }
  void ShowMessage(std::string_view title, std::string_view message) override {
    journal->push_back("ShowMessage " + std::string(title) + ": " + std::string(message));
  }
};

// A GP menu that writes down every call it gets.
struct RecordingMenu : GPMenuTarget {
  // One line per call, method name first and then the arguments, so a single vector comparison
  // checks which calls came, with what values and in which order.
  std::vector<std::string> calls;
  void ConfigPrice(int index, const std::string& price) override {
    calls.push_back("ConfigPrice " + std::to_string(index) + " " + price);
  }
  void PriceUpdateCompleted() override { calls.push_back("PriceUpdateCompleted"); }
  void AppstoreError(const std::string& p) override { calls.push_back("AppstoreError " + p); }
  void PurchaseCanceled() override { calls.push_back("PurchaseCanceled"); }
  void FinishedPurchaseItem(int n) override { calls.push_back("FinishedPurchaseItem " + std::to_string(n)); }
  void PendingPurchase() override { calls.push_back("PendingPurchase"); }
  void FeedbackOfGetFreeGP(bool ok, const std::string& message) override {
    // The brackets make an empty message visible: success without a text is recorded as
    // "FeedbackOfGetFreeGP true []".
    calls.push_back(std::string("FeedbackOfGetFreeGP ") + (ok ? "true" : "false") + " [" + message + "]");
  }
};

// Puts consent, the recording device and a clock set by hand in place before the test body first
// asks for the manager. The ad rules can then be stepped through to the second without waiting.
class AdTimerTest : public DeviceServicesTest {
protected:
  void SetUp() override {
    DeviceServicesTest::SetUp();
    game::AdPrivacy::SetNative(std::make_unique<ConsentGiven>());
    DeviceCallManager::SetDeviceFactory([this] { return std::make_unique<AdDevice>(&journal); });
    // The lambda reads the member each time the manager asks for the time, so assigning to now
    // inside a test moves the clock at once.
    DeviceCallManager::SetClock([this] { return now; });
    now = At("2026-12-29T10:00:00Z");
  }
  std::vector<std::string> journal;
  system_clock::time_point now;
};

// A slot without a stored time is treated differently by number: slot 0 counts as run out and
// loads, while slot 1 writes a time 30 minutes ahead and refuses. At 10:00:00 that gives 10:30:00,
// and the first load that passes here is at 10:30:01.
TEST_F(AdTimerTest, OnANewInstallationSlot0LoadsAtOnceAndSlot1OnlyStartsItsTimer) {
  DeviceCallManager& m = DeviceCallManager::share();
  engine::LogCapture log;
  m.LoadFullScreenAd(0);
  EXPECT_EQ(journal, std::vector<std::string>{"LoadFullScreenAd 0"});
  // Loading sets this flag and showing clears it, as the next test checks.
  EXPECT_TRUE(m.canDisplayFullscreenAd[0]);
  EXPECT_FALSE(Prefs::HasKey("SpecialTime-0")) << "loading does not start the timer; showing does";

  m.LoadFullScreenAd(1);
  // Still the one entry from slot 0: the refused load did not reach the device.
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_FALSE(m.canDisplayFullscreenAd[1]);
  EXPECT_EQ(Prefs::GetString("SpecialTime-1"), "2026-12-29T10:30:00Z");
  EXPECT_EQ(log.Count("Not Load this time"), 1);

  now = At("2026-12-29T10:30:01Z");
  m.LoadFullScreenAd(1);
  EXPECT_EQ(journal.back(), "LoadFullScreenAd 1");
}

// Showing is what starts the timer of slot 0: shown at 10:00:00, it stores 10:20:00. Loads at
// 10:00:01, 10:19:59 and exactly 10:20:00 are refused, and the one at 10:20:01 goes through.
TEST_F(AdTimerTest, AnAdShownAt10IsNotLoadedAgainBefore1020) {
  DeviceCallManager& m = DeviceCallManager::share();
  m.LoadFullScreenAd(0);
  ASSERT_TRUE(m.IsFullScreenAdAvailable(0));
  m.ShowFullScreenAd(0);
  EXPECT_EQ(journal.back(), "ShowFullScreenAd 0");
  EXPECT_FALSE(m.canDisplayFullscreenAd[0]);
  // The device would still answer yes here, so this false rests on the flag that ShowFullScreenAd
  // cleared.
  EXPECT_FALSE(m.IsFullScreenAdAvailable(0)) << "shown: nothing pending until the next request";
  EXPECT_EQ(Prefs::GetString("SpecialTime-0"), "2026-12-29T10:20:00Z");

  journal.clear();
  for (const char* t : {"2026-12-29T10:00:01Z", "2026-12-29T10:19:59Z", "2026-12-29T10:20:00Z"}) {
    now = At(t);
    m.LoadFullScreenAd(0);
    EXPECT_TRUE(journal.empty()) << t;
  }
  now = At("2026-12-29T10:20:01Z");
  m.LoadFullScreenAd(0);
  EXPECT_EQ(journal, std::vector<std::string>{"LoadFullScreenAd 0"});
}

struct TimerCase {
  int slot;
  const char* stored; // nullptr: no key
  const char* now;
  bool timeup;
  const char* why;
};

// A stored time has run out when now is later than it, or when it lies more than twice the slot's
// interval ahead (20 minutes for slot 0, 30 for slot 1). At 10:00:00 a slot 0 time of 10:40:00 is
// exactly 40 minutes away and still holds, while 10:40:01 counts as run out. The upper bound keeps
// a clock that was turned back from blocking ads for long.
TEST_F(AdTimerTest, StoredTimesCountAsRunOutWhenPastOrImplausiblyFarAhead) {
  const TimerCase cases[] = {
      {0, "2026-12-29T10:20:00Z", "2026-12-29T10:00:00Z", false, "20 minutes ahead"},
      {0, "2026-12-29T10:20:00Z", "2026-12-29T10:20:00Z", false, "now equal to the time is not later"},
      {0, "2026-12-29T10:20:00Z", "2026-12-29T10:20:01Z", true, "past"},
      {0, "2026-12-29T11:00:00Z", "2026-12-29T10:00:00Z", true, "60 minutes ahead, more than 2 x 20"},
      {0, "2026-12-29T10:40:00Z", "2026-12-29T10:00:00Z", false, "exactly 2 x 20 ahead"},
      {0, "2026-12-29T10:40:01Z", "2026-12-29T10:00:00Z", true, "just beyond 2 x 20 ahead"},
      {1, "2026-12-29T11:00:00Z", "2026-12-29T10:00:00Z", false, "slot 1: 60 minutes is exactly 2 x 30"},
      {1, "2026-12-29T11:00:01Z", "2026-12-29T10:00:00Z", true, "slot 1: beyond 2 x 30"},
      {0, "2027-01-01T00:00:00Z", "2026-12-31T23:50:00Z", false, "across the new year"},
      {0, nullptr, "2026-12-29T10:00:00Z", true, "slot 0 without a time"},
      {0, "yesterday", "2026-12-29T10:00:00Z", true, "slot 0 with an unreadable time"},
      {1, nullptr, "2026-12-29T10:00:00Z", false, "slot 1 without a time starts its timer"},
      {1, "2026-02-30T10:00:00Z", "2026-12-29T10:00:00Z", false, "slot 1 with an impossible date"},
  };
  DeviceCallManager& m = DeviceCallManager::share();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Removes the time left by the case before. Without this, the cases with no stored key would
    // read the previous one.
    m.ClearAdTime();
    if (c.stored) Prefs::SetString("SpecialTime-" + std::to_string(c.slot), c.stored);
    now = At(c.now);
    EXPECT_EQ(m.IsAdTimeup(c.slot), c.timeup);
    // For slot 1 the question has a side effect: with a missing or unreadable time, IsAdTimeup
    // stores a fresh one. Both such cases run at 10:00:00, hence the fixed 10:30:00. February 30
    // has the right shape but is no real date, so it counts as unreadable.
    if (c.slot == 1 && (!c.stored || !DeviceCallManager::ParseTime(c.stored))) {
      EXPECT_EQ(Prefs::GetString("SpecialTime-1"), "2026-12-29T10:30:00Z");
    }
  }
}

TEST_F(AdTimerTest, ClearAdTimeForgetsBothSlotsAndBadSlotsAreRefused) {
  DeviceCallManager& m = DeviceCallManager::share();
  // Both keys have to exist first, or the checks after ClearAdTime would pass without it doing
  // anything.
  m.SaveAdTime(0);
  m.SaveAdTime(1);
  m.ClearAdTime();
  EXPECT_FALSE(Prefs::HasKey("SpecialTime-0"));
  EXPECT_FALSE(Prefs::HasKey("SpecialTime-1"));
  engine::LogCapture log;
  m.LoadFullScreenAd(2);
  m.ShowFullScreenAd(-1);
  EXPECT_FALSE(m.IsFullScreenAdAvailable(5));
  EXPECT_TRUE(journal.empty());
  // One log line for each refused slot number: 2, -1 and 5. The valid numbers are 0 and 1.
  EXPECT_EQ(log.Count("no full-screen ad slot"), 3);
}

// Uses the plain services fixture, where consent has not been given. The device offers ads freely,
// so an empty journal shows that the manager stops each request before it gets there.
TEST_F(DeviceServicesTest, WithoutConsentNoAdIsLoadedShownOrPlayed) {
  std::vector<std::string> journal;
  DeviceCallManager::SetDeviceFactory([&] { return std::make_unique<AdDevice>(&journal); });
  DeviceCallManager& m = DeviceCallManager::share();
  EXPECT_TRUE(m.noAd());
  m.LoadFullScreenAd(0);
  m.ShowFullScreenAd(0);
  m.LoadAdReward();
  m.RequestFreeGP();
  EXPECT_FALSE(m.IsFullScreenAdAvailable(0));
  EXPECT_FALSE(m.isRewardAdAvaialble());
  EXPECT_TRUE(journal.empty());
}

TEST(DeviceTimeTextTest, SlotTimesReadBackAndOtherTextsDoNot) {
  // The 700 milliseconds are there to be lost: the text holds whole seconds, so reading it back
  // gives the time rounded down to 10:20:05.
  const auto t = sys_days{year{2026} / 12 / 29} + hours{10} + minutes{20} + seconds{5} + milliseconds{700};
  EXPECT_EQ(DeviceCallManager::FormatTime(t), "2026-12-29T10:20:05Z");
  EXPECT_EQ(DeviceCallManager::ParseTime("2026-12-29T10:20:05Z"), floor<seconds>(t));
  EXPECT_EQ(DeviceCallManager::FormatTime(sys_days{year{2028} / 2 / 29}), "2028-02-29T00:00:00Z");
  // Each text breaks one thing: empty, a space for the T, no closing Z, month 13, February 29 in a
  // year that is not a leap year, hour 24, minute 60, a sign in the year, and a trailing space.
  for (const char* bad :
       {"", "2026-12-29 10:20:05", "2026-12-29T10:20:05", "2026-13-01T00:00:00Z", "2026-02-29T00:00:00Z",
        "2026-12-29T24:00:00Z", "2026-12-29T10:60:00Z", "+026-12-29T10:20:05Z", "2026-12-29T10:20:05Z "})
    EXPECT_FALSE(DeviceCallManager::ParseTime(bad).has_value()) << bad;
}

class StoreTest : public DeviceServicesTest {
protected:
  void SetUp() override {
    DeviceServicesTest::SetUp();
    menu = engine::CreateObject("GP Menu")->AddComponent<RecordingMenu>();
  }
  // Belongs to its engine object. Once that object is destroyed and a frame has run, this pointer
  // must not be used again.
  RecordingMenu* menu = nullptr;
};

TEST_F(StoreTest, TheDesktopStoreListsItsPricesAndBuysPack2AtOnceThroughTheCallbackByName) {
  DeviceCallManager& m = DeviceCallManager::share();
  // Also registers the menu for store results, which is why the purchase below reaches it with no
  // further setup. No frame is run in between: the desktop device answers during the call.
  m.LoadPrices(menu);
  EXPECT_EQ(menu->calls,
            (std::vector<std::string>{"ConfigPrice 0 $1.99", "ConfigPrice 1 $4.99", "ConfigPrice 2 $9.99",
                                      "ConfigPrice 3 $14.99", "ConfigPrice 4 $19.99", "PriceUpdateCompleted"}));
  menu->calls.clear();
  m.PurchaseItem(2);
  EXPECT_EQ(menu->calls, std::vector<std::string>{"FinishedPurchaseItem 2"});
  EXPECT_EQ(GPMenuTarget::gpValue[2], 40000);
  // An index outside the price list, on either side, falls back to the price of pack 0.
  EXPECT_EQ(m.GetDevice().GetPrice(7), "$1.99");
  EXPECT_EQ(m.GetDevice().GetPrice(-1), "$1.99");
}

struct CallbackCase {
  const char* method;
  const char* argument;
  const char* expected; // the menu's call, or "" for none
};

TEST_F(StoreTest, NativeStoreAndVideoCallbacksReachTheRegisteredMenus) {
  const CallbackCase cases[] = {
      {"AppstoreError", "Billing Unavailable", "AppstoreError Billing Unavailable"},
      {"UnableToPurchase", "Item Unavailable", "AppstoreError Item Unavailable"},
      {"PurchaseCanceled", "", "PurchaseCanceled"},
      {"FinishedPurchaseItem", "4", "FinishedPurchaseItem 4"},
      {"FinishedPurchaseItem", "0", "FinishedPurchaseItem 0"},
      // A pack the game does not sell, or no number at all: the menu reports an error instead of waiting.
      {"FinishedPurchaseItem", "5", "AppstoreError Server Error"},
      {"FinishedPurchaseItem", "-1", "AppstoreError Server Error"},
      {"FinishedPurchaseItem", "two", "AppstoreError Server Error"},
      {"FinishedPurchaseItem", "", "AppstoreError Server Error"},
      {"FinishedPurchaseRestore", "", "AppstoreError Server Error"},
      {"PendingPurchase", "", "PendingPurchase"},
      {"CompletedViewAd", "", "FeedbackOfGetFreeGP true []"},
      {"FailToCompletedViewAd", "", "FeedbackOfGetFreeGP false [In-completed Watching]"},
      {"NoRewardAdCanPlay", "", "FeedbackOfGetFreeGP false [No Reward Ad]"},
      {"NoSuchCallback", "", ""},
  };
  DeviceCallManager& m = DeviceCallManager::share();
  // Store results and video results have separate targets. The same menu is registered for both,
  // so one list can record either kind.
  m.iapTarget = menu;
  m.ConfigRewardAd(menu);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.argument);
    menu->calls.clear();
    SendNativeCallback(kManager, c.method, c.argument);
    // Tests the first character: an empty expected text means that no call may arrive, not that an
    // empty one should.
    const std::vector<std::string> expected =
        *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
    EXPECT_EQ(menu->calls, expected);
  }
}

TEST_F(StoreTest, MessagesAreInThePlayersLanguage) {
  std::vector<std::string> journal;
  DeviceCallManager::SetDeviceFactory([&] { return std::make_unique<AdDevice>(&journal); });
  DeviceCallManager::share().ConfigRewardAd(menu);
  // The language changes after the manager exists, so the texts must be looked up when a callback
  // arrives and not when the manager is built.
  game::GameState::share().SaveGameLanguage(game::GameState::kTraditionalChinese);
  SendNativeCallback(kManager, "NoRewardAdCanPlay");
  SendNativeCallback(kManager, "CompletePendingPurchase", "0");
  using uikit::Localization;
  EXPECT_EQ(menu->calls,
            std::vector<std::string>{"FeedbackOfGetFreeGP false [" + Localization::Get("No Reward Ad") + "]"});
  EXPECT_EQ(journal, std::vector<std::string>{"ShowMessage 購買完成: 已獲得 4500 " + Localization::Get("GP")});
}

TEST_F(StoreTest, StoreResultsWithoutAMenuOrForAMenuThatIsGoneAreDropped) {
  DeviceCallManager& m = DeviceCallManager::share();
  SendNativeCallback(kManager, "FinishedPurchaseItem", "1");
  SendNativeCallback(kManager, "PriceLoaded");
  EXPECT_TRUE(menu->calls.empty());

  m.LoadPrices(menu);
  m.ConfigRewardAd(menu);
  engine::Destroy(&menu->object());
  // Destruction takes effect as the frame runs. After it the manager's reference tests false by
  // itself, with no call to unregister the menu.
  engine->RunFrames(1);
  EXPECT_FALSE(m.iapTarget);
  // No crash and no effect: the menu is gone.
  EXPECT_TRUE(SendNativeCallback(kManager, "FinishedPurchaseItem", "1"));
  // True means that the manager has a handler for the name, not that a menu received the result.
  EXPECT_TRUE(SendNativeCallback(kManager, "CompletedViewAd"));
  EXPECT_EQ(game::GameState::share().GP, 0);
}

TEST_F(DeviceServicesTest, APendingPurchaseIsCreditedWithoutAMenuAndAnUnknownPackAddsNothing) {
  std::vector<std::string> journal;
  DeviceCallManager::SetDeviceFactory([&] { return std::make_unique<AdDevice>(&journal); });
  // Called for its effect: it creates the manager object, without which the callback below would
  // have no receiver.
  DeviceCallManager::share();
  game::GameState::share().GP = 100;
  SendNativeCallback(kManager, "CompletePendingPurchase", "2");
  EXPECT_EQ(game::GameState::share().GP, 40100);
  EXPECT_EQ(journal, std::vector<std::string>{"ShowMessage Purchase completed: Added 40000 GP"});

  journal.clear();
  // Two pack numbers out of range, a text that is no number and an empty one: neither credit nor
  // message may follow.
  for (const char* bad : {"5", "-1", "x", ""}) SendNativeCallback(kManager, "CompletePendingPurchase", bad);
  EXPECT_EQ(game::GameState::share().GP, 40100);
  EXPECT_TRUE(journal.empty());

  Restart();
  EXPECT_EQ(game::GameState::share().GP, 40100) << "stored at once";
}

// Frames last 1/60 s, and the checks sit just before and just after each wait ends. The second
// wait is counted from the end of the first.
TEST_F(DeviceServicesTest, ThePendingPurchaseCheckConnectsAfter1SecondAndAsks15SecondsLater) {
  std::vector<std::string> journal;
  DeviceCallManager::SetDeviceFactory([&] { return std::make_unique<AdDevice>(&journal); });
  DeviceCallManager& m = DeviceCallManager::share();
  game::GameState::share();
  engine->RunFrames(1);
  m.CheckAndroidIAP();
  engine->RunFrames(55); // 0.92 s
  EXPECT_TRUE(journal.empty());
  engine->RunFrames(10); // 1.08 s
  EXPECT_EQ(journal, std::vector<std::string>{"LoadIapManager"});
  engine->RunFrames(80); // 2.43 s: the second wait ends at about 2.52 s
  EXPECT_EQ(journal.size(), 1u);
  engine->RunFrames(15);
  // An ASSERT, because the next line indexes the journal. The three entries are the connection,
  // the check, and the message for pack 1, whose 15000 GP are credited during the callback.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[1], "CheckPurchasedItem");
  EXPECT_EQ(game::GameState::share().GP, 15000);
}

// The sponsor menu's object, receiving its credit by name.
struct CreditReceiver : engine::Behaviour {
  std::vector<int> credits;
  CreditReceiver() {
    // Same handler name as on the manager, but on another object: the manager turns the text into
    // a number and passes it on.
    RegisterHandler("ReceiveOffer", [this](int credit) { credits.push_back(credit); });
  }
};

TEST_F(DeviceServicesTest, OfferCreditReachesTheSponsorMenuAndErrorsArriveAsMinusOne) {
  DeviceCallManager::share();
  engine::Object* sponsor = engine::CreateObject("Sponsor Menu");
  auto* receiver = sponsor->AddComponent<CreditReceiver>();
  // The desktop has no offer wall: asking for credit is answered at once as an error.
  game::RewardOffer::CheckOfferCredit(sponsor);
  SendNativeCallback(kManager, "ReceiveOffer", "250");
  SendNativeCallback(kManager, "ReceiveOfferError");
  SendNativeCallback(kManager, "ReceiveOffer", "lots");
  // In order: the desktop's immediate error, the 250, the reported error, and "lots", which is no
  // number and so also becomes -1.
  EXPECT_EQ(receiver->credits, (std::vector<int>{-1, 250, -1, -1}));

  engine::Destroy(sponsor);
  engine->RunFrames(1);
  EXPECT_TRUE(SendNativeCallback(kManager, "ReceiveOffer", "10")) << "handled, and dropped: the menu is gone";
}

TEST_F(DeviceServicesTest, TheManagerIsOneObjectThatSurvivesSceneChangesAndSetsTheFrameRate) {
  engine::SceneManager::RegisterScene("StartScene", [](engine::Scene&) {});
  engine::SceneManager::RegisterScene("MainScene", [](engine::Scene& s) { s.CreateObject("main"); });
  engine->LoadSceneNow("StartScene");
  DeviceCallManager& m = DeviceCallManager::share();
  EXPECT_EQ(&DeviceCallManager::Setup(), &m);
  EXPECT_EQ(m.object().name(), "DeviceCall Manager");
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_TRUE(engine::Application::screenNeverSleeps());
  EXPECT_EQ(static_cast<game::DeviceDummy&>(m.GetDevice()).gameObjectName, "DeviceCall Manager");
  // Set during the manager's first frame, not while it is being created.
  EXPECT_FALSE(m.isSetup);
  engine->RunFrames(1);
  EXPECT_TRUE(m.isSetup);

  DeviceCallManager::ChangeScene("MainScene");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "StartScene") << "the load happens at the end of the frame";
  engine->RunFrames(1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_EQ(&DeviceCallManager::share(), &m);

  // The screen stays awake while the game runs, follows the system while paused and after quitting.
  engine->ApplicationPause(true);
  EXPECT_FALSE(engine::Application::screenNeverSleeps());
  engine->ApplicationPause(false);
  EXPECT_TRUE(engine::Application::screenNeverSleeps());
  // This merely asks for the end. The sleep setting is given back when the engine reports the
  // quit, so that step is made separately below.
  m.GameExit();
  EXPECT_TRUE(engine->quitRequested);
  engine->ApplicationQuit();
  EXPECT_FALSE(engine::Application::screenNeverSleeps());
}

TEST_F(DeviceServicesTest, NativeLogOnlyWhenDebugLoggingIsOn) {
  DeviceCallManager& m = DeviceCallManager::share();
  engine::LogCapture log;
  m.PrintLog("quiet");
  // The flag is shared by the whole process and returned by reference. It is switched off again
  // below so that tests run later do not start with logging on.
  DeviceCallManager::debugLogEnable() = true;
  m.PrintLog("loud");
  DeviceCallManager::debugLogEnable() = false;
  EXPECT_EQ(log.Count("quiet"), 0);
  EXPECT_EQ(log.Count("loud"), 1);
}

} // namespace
