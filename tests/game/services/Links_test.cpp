// Links, sharing, consent and the per-install offer identifier: only web addresses from the settings are opened,
// store ids are checked before they go into a link, and the desktop bridges answer as a device without services.
#include "engine/platform/Log.h"
#include "game/services/CommonInvite.h"
#include "game/services/DeviceDummy.h"
#include "game/services/LinkOpener.h"
#include "game/services/PrivacyButton.h"
#include "game/services/PrivacyPolicy.h"
#include "game/services/ServicesTestEnvironment.h"
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {
using engine::Prefs;
using game::DeviceCallManager;
using game::LinkOpener;
using LinksTest = game::testing::ServicesTest;

struct AddressCase {
  const char* url;
  bool safe;
};

TEST(LinkOpenerTest, OnlyPlainWebAddressesAreOpened) {
  const AddressCase cases[] = {
      {"https://play.google.com/store/apps/details?id=com.orbalune.game", true},
      {"http://example.org/", true},
      {"HTTPS://EXAMPLE.ORG/a%20b", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"$(touch x)\"", false},
      {"https://example.org/`id`", false},
      {"https://example.org/\n--new-window", false},
      {"https://exämple.org/", false},
      {"", false},
  };
  // The rows share one expectation line, so the streamed address tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(LinkOpener::IsSafeWebAddress(c.url), c.safe) << c.url;
  for (const char* id : {"com.orbalune.game", "com.maker.other_title2"}) EXPECT_TRUE(LinkOpener::IsSafePackageId(id));
  // Apart from the empty id, each refused id holds a character with a meaning of its own in a
  // link: a separator of path, query or fragment, or a blank.
  for (const char* id : {"", "a&b=c", "id with space", "x/../y", "com.x?y", "a#b"})
    EXPECT_FALSE(LinkOpener::IsSafePackageId(id)) << id;
}

TEST_F(LinksTest, TheDesktopDeviceOpensTheStoreAndSocialPagesFromTheSettings) {
  DeviceCallManager& m = DeviceCallManager::share();
  engine::LogCapture log;
  m.OpenOtherGameLink("com.maker.other");
  m.OpenStoreReview();
  m.OpenAllOtherGameLinks();
  m.OpenFacebookLink();
  ASSERT_TRUE(game::PrivacyPolicy::Open());
  const std::string store = engine::Settings::GetString("links.storeDetails");
  // The expected address is the template cut at "{id}" with the id appended, so this holds only
  // while the placeholder ends the setting. A template "X?id={id}" with com.maker.other gives
  // "X?id=com.maker.other".
  const auto withId = [&](const std::string& id) { return store.substr(0, store.find("{id}")) + id; };
  // The whole list is compared, so the five calls must open exactly one address each, in this
  // order. The review link is the store page of the running package.
  EXPECT_EQ(opened, (std::vector<std::string>{withId("com.maker.other"), withId(m.GetDevice().GetPackageName()),
                                              engine::Settings::GetString("links.storeDeveloper"),
                                              engine::Settings::GetString("links.socialPage"),
                                              engine::Settings::GetString("links.privacyPolicy")}));
  EXPECT_EQ(log.Count("Open com.maker.other"), 1);
  EXPECT_EQ(m.GetDevice().GetPackageName(), engine::Settings::GetDefaultString("applicationId"));
}

TEST_F(LinksTest, AStoreIdFromOutsideOrAnAddressThatIsNoWebPageIsNotOpened) {
  // The promotion file is downloaded: its ids must not smuggle anything into the link.
  DeviceCallManager& m = DeviceCallManager::share();
  engine::LogCapture log;
  // Put into a link unchecked, the part after the ampersand would become a second query parameter.
  m.OpenOtherGameLink("com.x&referrer=evil");
  m.OpenOtherGameLink("");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.Count("is not a package name"), 2);

  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Reload reads it.
  std::ofstream(engine::Paths::ConfigPath() / "settings.json")
      << R"j({"links": {"privacyPolicy": "file:///etc/passwd", "socialPage": "javascript:alert(1)"}})j";
  engine::Settings::Reload();
  // Open reports the refusal through its result. The social page call gives none here, so its
  // refusal is seen from the unchanged list and from the second log line.
  EXPECT_FALSE(game::PrivacyPolicy::Open());
  m.OpenFacebookLink();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.Count("only http and https"), 2);
}

TEST_F(LinksTest, ThePrivacyPolicyButtonOpensThePageByName) {
  engine::Object* o = engine::CreateObject("Privacy Policy");
  o->AddComponent<game::PrivacyPolicy>();
  // The method is reached by a string that the compiler cannot check: renaming Open would still
  // build, and only this result would show it.
  EXPECT_TRUE(o->SendMessage("Open"));
  EXPECT_EQ(opened, std::vector<std::string>{engine::Settings::GetString("links.privacyPolicy")});
}

// A share sheet that writes down what it was given.
struct RecordingShare : game::ShareManager::Native {
  // The list belongs to the test, because the recorder itself is given away in a unique_ptr. It
  // has to outlive each share made through the recorder.
  std::vector<std::string>* shared;
  explicit RecordingShare(std::vector<std::string>* s) : shared(s) {}
  game::ShareOutcome ShareImage(const std::string& path) override {
    // The prefix keeps image entries apart from link entries in the one list.
    shared->push_back("image " + path);
    return {};
  }
  void ShareLink(const std::string& title, const std::string& text, const std::string& link) override {
    // Joining the three parts with bars lets one string comparison check their values and their
    // order.
    shared->push_back(title + "|" + text + "|" + link);
  }
};

TEST_F(LinksTest, TheInvitationIsInThePlayersLanguageWithTheDefaultLink) {
  std::vector<std::string> shared;
  game::ShareManager::SetNative(std::make_unique<RecordingShare>(&shared));
  const std::string link = engine::Settings::GetString("links.shareApp");
  const std::pair<int, const char*> cases[] = {
      {1, "邀請你一齊玩"}, {2, "邀请你一齐玩"}, {0, "Invite you to play game"}};
  for (const auto& [language, title] : cases) {
    // InviteFriend takes no language, so the stored one has to be set before each call.
    game::GameState::share().SaveGameLanguage(language);
    game::CommonInvite::InviteFriend();
    ASSERT_FALSE(shared.empty());
    // Only the title changes with the language; the text between the bars, with its blanks, and
    // the link stay the same.
    EXPECT_EQ(shared.back(), std::string(title) + "| Orbalune |" + link) << language;
  }
  game::ShareManager::ShareImage("/photos/orbaluneImage-000001.jpg");
  // A link passed by the caller is used in place of the default from the settings. The three
  // invitations fill entries 0 to 2, so these two shares are entries 3 and 4.
  game::ShareManager::ShareLink("t", "x", std::string_view("https://example.org/given"));
  EXPECT_EQ(shared[3], "image /photos/orbaluneImage-000001.jpg");
  EXPECT_EQ(shared[4], "t|x|https://example.org/given");
}

TEST_F(LinksTest, OnTheDesktopSharingTheGameOpensTheStoreLinkInTheBrowser) {
  game::ShareManager::SetNative(nullptr);
  game::CommonInvite::InviteFriend();
  EXPECT_EQ(opened, std::vector<std::string>{engine::Settings::GetString("links.shareApp")});
}

// Consent as a phone's consent service reports it.
struct Consent : game::AdPrivacy::Native {
  bool initialised;
  bool eu;
  // The counter lives in the test, since each row installs a new Consent and the count must run on
  // across all of them.
  int* changes;
  Consent(bool i, bool e, int* c) : initialised(i), eu(e), changes(c) {}
  bool IsInitialized() override { return initialised; }
  bool IsUserEU() override { return eu; }
  void ChangePrivacy() override { ++*changes; }
};

TEST_F(LinksTest, ThePrivacyButtonShowsOnlyForSettledConsentInTheEU) {
  struct Case {
    bool initialised, eu, shown;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  int changes = 0;
  for (const auto& c : cases) {
    game::AdPrivacy::SetNative(std::make_unique<Consent>(c.initialised, c.eu, &changes));
    engine::Object* menu = engine::CreateObject("Option Menu");
    engine::Object* button = engine::CreateObject("Privacy", &menu->transform());
    // The menu is switched off while the component is added, so the button reference is set before
    // the menu becomes active. The visibility is then checked directly after activation, with no
    // frame in between.
    menu->SetActive(false);
    auto* privacy = menu->AddComponent<game::PrivacyButton>();
    privacy->button = button;
    menu->SetActive(true);
    EXPECT_EQ(button->activeSelf(), c.shown) << c.initialised << c.eu;
    // The click is sent in each row, even where the button is hidden, so four rows must give four
    // changes: OnClick does not look at the consent state.
    menu->SendMessage("OnClick");
    engine::Destroy(menu);
  }
  EXPECT_EQ(changes, 4);
  // The desktop has no consent service: consent never settles, so no ads and no button.
  game::AdPrivacy::SetNative(nullptr);
  EXPECT_FALSE(game::AdPrivacy::IsInitialized());
  EXPECT_FALSE(game::AdPrivacy::IsEU());
}

TEST_F(LinksTest, TheOfferIdentifierIsKeptWhenWholeAndReplacedWhenNot) {
  const std::string whole(64, 'Q');
  Prefs::SetString("AppPasscode", whole);
  EXPECT_EQ(game::RewardOffer::GetUniqueString(), whole);

  // The value obtained above is still held in memory and would be returned again. Emptying it
  // makes the next call look at the stored string.
  game::RewardOffer::unique().clear();
  Prefs::SetString("AppPasscode", std::string(63, 'Q'));
  const std::string fresh = game::RewardOffer::GetUniqueString();
  EXPECT_EQ(fresh.size(), 64u);
  // Comparing the first 63 characters rules out that the short value was merely filled up to 64.
  EXPECT_NE(fresh.substr(0, 63), std::string(63, 'Q'));
  Restart();
  EXPECT_EQ(Prefs::GetString("AppPasscode"), fresh) << "stored and flushed at once";
  EXPECT_EQ(game::RewardOffer::GetUniqueString(), fresh);
  // The desktop's offer wall: nothing to show, tracking not allowed.
  EXPECT_FALSE(game::RewardOffer::HasOfferAvailable());
  EXPECT_FALSE(game::RewardOffer::isAllowTracking());
}

} // namespace

namespace {
using testing_support::ScopedEnv;

// The desktop opener is started without a shell: a stand-in "xdg-open" first on the PATH writes down its arguments,
// and the address with its shell-special characters arrives whole, as one argument, and nothing else runs.
TEST_F(LinksTest, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  const std::filesystem::path bin = root / "bin";
  std::filesystem::create_directories(bin);
  const std::filesystem::path record = root / "opened.txt";
  {
    // The inner block closes the script before it is run, as Linux refuses to execute a file that
    // is still open for writing.
    std::ofstream script(bin / "xdg-open");
    // The record is written under a temporary name and then renamed, so once it exists it is
    // complete and the waiting loop cannot read half of it.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\nmv '" << record.string()
           << ".part' '" << record.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  // The old PATH stays behind the new folder because the script itself needs mv.
  ScopedEnv path("PATH", bin.string() + ":" + std::getenv("PATH"));
  ScopedEnv display("DISPLAY", ":99");
  // An empty hook lets Open go on to start the real opener instead of reporting to the test.
  LinkOpener::SetHook({});

  // In a shell, ";touch$IFS<file>" would run touch.
  const std::string url = "https://example.org/p?a=1&b=*;touch$IFS" + (root / "pwned").string();
  ASSERT_TRUE(LinkOpener::Open(url));
  // Open does not wait for the started program, so the record is polled for at most 500 times 10
  // ms, five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) ::usleep(10000);
  std::ifstream in(record);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
}

TEST_F(LinksTest, WithoutADesktopNothingIsStartedAndTheAddressIsLogged) {
  LinkOpener::SetHook({});
  // Both variables are unset, since either one could stand for a running desktop.
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  engine::LogCapture log;
  EXPECT_FALSE(LinkOpener::Open("https://example.org/"));
  EXPECT_EQ(log.Count("no desktop to open https://example.org/"), 1);
}
} // namespace
