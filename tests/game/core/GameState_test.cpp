// The game state: the checksum of guarded values (32-bit, with its modulus rules), values edited by hand reading as
// 0, the legacy checksum, the per-install seed, the slot range, the language at the first start, and the instance
// surviving scene changes.
#include "engine/core/Application.h"
#include "engine/platform/Paths.h"
#include "game/core/DevicePasscode.h"
#include "game/core/GameState.h"
#include "game/core/TempSetting.h"
#include "game/scenes/SceneRegistry.h"
#include "game/services/ServicesTestEnvironment.h"
#include "support/ScopedEnv.h"
#include "uikit/Localization.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace {
using engine::Prefs;
using game::DevicePasscode;
using game::GameState;
using GameStateTest = game::testing::ServicesTest;

struct ChecksumCase {
  int number;
  const char* key;
  int appcode;
  int usercode;
  int expected;
  const char* why;
};

TEST(DevicePasscodeTest, ChecksumFollowsTheModulusRulesIn32Bits) {
  const ChecksumCase cases[] = {
      // s = 75 + 10 = 85: 10%7 + 85%5 + 90%7 + 17%5 = 3 + 0 + 6 + 2
      {10, "K", 7, 5, 11, "plain"},
      // s = 0: 0 + 0 + 5%7 + 7%5 = 5 + 2
      {0, "", 7, 5, 7, "zero number, empty key"},
      // s = 68: -7%3 + 68%5 + 71%3... remainders keep the sign of x: -1 + 3 + (73%3 = 1) + (-4%5 = -4)
      {-7, "K", 3, 5, -1, "negative number"},
      // a modulus of 0 leaves x: 10 + 0 + 90 + 0
      {10, "K", 0, 5, 100, "appcode 0"},
      // 3 + 85 + 1 + 17
      {10, "K", 7, 0, 106, "usercode 0"},
      {10, "K", 0, 0, 190, "both codes 0: 10 + 85 + 85 + 10"},
      // a modulus of -1 gives 0: 0 + 0 + 0 + 9%5
      {10, "K", -1, 5, 4, "appcode -1"},
      // INT_MIN mod -1 would trap in plain C++; it is 0 here
      {INT_MIN, "K", -1, -1, 0, "INT_MIN with both codes -1"},
      // 0 + INT_MIN%3 (-2) + 0 + (INT_MIN - 1 wraps to INT_MAX, %3 = 1)
      {INT_MIN, "", -1, 3, -1, "wrap below INT_MIN"},
      // s = INT_MAX + 65 wraps to INT_MIN + 64
      {INT_MAX, "A", 1000, 999, -436, "wrap above INT_MAX"},
      // units("NumberOfGP") = 949
      {12345, "NumberOfGP", 1601, 5000, 9061, "a real key"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DevicePasscode::Checksum(c.number, c.key, c.appcode, c.usercode), c.expected) << c.why;
}

TEST(DevicePasscodeTest, KeysAndSeedsCountUtf16CodeUnits) {
  EXPECT_EQ(DevicePasscode::Utf16Sum("NumberOfGP"), 949);
  EXPECT_EQ(DevicePasscode::Utf16Sum("邀"), 0x9080);
  // U+1F600 is the surrogate pair D83D DE00
  EXPECT_EQ(DevicePasscode::Utf16Sum("\xF0\x9F\x98\x80"), 0xD83D + 0xDE00);
  EXPECT_EQ(DevicePasscode::Utf16Length("\xF0\x9F\x98\x80"), 2);
  // A stray byte and a cut sequence each count as U+FFFD
  EXPECT_EQ(DevicePasscode::Utf16Sum("\xFF"), 0xFFFD);
  EXPECT_EQ(DevicePasscode::Utf16Sum("a\xE9"), 'a' + 0xFFFD);
  EXPECT_EQ(DevicePasscode::Utf16Sum("\xC0\x80"), 2 * 0xFFFD) << "overlong forms are not UTF-8";
}

TEST(DevicePasscodeTest, GeneratedSeedsUseTheAlphabetAndDiffer) {
  const std::string a = DevicePasscode::GenerateString();
  const std::string b = DevicePasscode::GenerateString();
  ASSERT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  for (char c : a) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

TEST_F(GameStateTest, GuardedValuesReadBackAfterARestart) {
  GameState& state = GameState::share();
  EXPECT_TRUE(state.IsSoundOn());
  EXPECT_TRUE(state.IsMusicOn());
  EXPECT_EQ(state.GP, 0);
  state.SetIsSoundOn(false);
  state.GP = 123456;
  state.SaveGPValue();
  state.SetFileIndex(42);
  const std::string seed = Prefs::GetString(DevicePasscode::savedString);
  EXPECT_EQ(seed.size(), 64u);

  Restart();
  GameState& again = GameState::share();
  EXPECT_FALSE(again.IsSoundOn());
  EXPECT_TRUE(again.IsMusicOn());
  EXPECT_EQ(again.GP, 123456);
  EXPECT_EQ(again.FileIndex(), 42);
  EXPECT_EQ(Prefs::GetString(DevicePasscode::savedString), seed);
  // Stored inverted: 1 means sound off.
  EXPECT_EQ(Prefs::GetInt("SoundOn"), 1);
}

struct HandEdit {
  const char* key;
  int value;
  bool editCheck; // edit the "-check" companion instead of the value
};

TEST_F(GameStateTest, AValueEditedByHandInThePreferenceFileReadsAsZero) {
  const HandEdit edits[] = {
      {"NumberOfGP", 999999, false}, {"NumberOfGP", 0, true}, {"FileIndex", 3, false},
      {"SoundOn", 0, false},         {"MusicOn", 12, true},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(std::string(e.key) + (e.editCheck ? "-check" : ""));
    Prefs::DeleteAll();
    Prefs::Save();
    Restart();
    GameState& state = GameState::share();
    state.SetIsSoundOn(false);
    state.SetIsMusicOn(false);
    state.GP = 5000;
    state.SaveGPValue();
    state.SetFileIndex(12);
    engine.reset();

    nlohmann::json doc;
    std::ifstream(PrefsFile()) >> doc;
    doc[std::string(e.key) + (e.editCheck ? "-check" : "")] = e.value;
    std::ofstream(PrefsFile(), std::ios::trunc) << doc.dump(2);

    Restart();
    GameState& edited = GameState::share();
    const std::string k = e.key;
    EXPECT_EQ(edited.GP, k == "NumberOfGP" ? 0 : 5000);
    EXPECT_EQ(edited.FileIndex(), k == "FileIndex" ? 0 : 12);
    // A sound or music value that reads as 0 means "on".
    EXPECT_EQ(edited.IsSoundOn(), k == "SoundOn");
    EXPECT_EQ(edited.IsMusicOn(), k == "MusicOn");
  }
}

// One bad token a hand edit leaves in the preference file (a comment, a NaN, text after the object) used to reset GP,
// sound and the slot index. The values that still read keep them, each still guarded by its checksum: an edited one
// reads as 0 as before.
TEST_F(GameStateTest, ABadTokenInThePreferenceFileKeepsTheGuardedValuesThatRead) {
  struct Edit {
    const char* name;
    std::function<std::string(const std::string&)> change; // the file's text to the edited text
    int gp;
  };
  const Edit edits[] = {
      {"a comment", [](const std::string& t) { return "// my values\n" + t.substr(0, t.rfind('}')) + "}"; }, 5000},
      {"a NaN", [](const std::string& t) { return "{\"Ratio\": NaN," + t.substr(1); }, 5000},
      {"text after the object", [](const std::string& t) { return t + "edited\n"; }, 5000},
      {"a comment and an edited balance",
       [](const std::string& t) {
         std::string out = t;
         out.replace(out.find("\"NumberOfGP\": 5000"), 18, "\"NumberOfGP\": 9999");
         return out + "# more\n";
       },
       0},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    Prefs::DeleteAll();
    Prefs::Save();
    Restart();
    GameState& state = GameState::share();
    state.SetIsSoundOn(false);
    state.GP = 5000;
    state.SaveGPValue();
    state.SetFileIndex(12);
    engine.reset();

    std::string text;
    ASSERT_TRUE(engine::Paths::ReadFile(PrefsFile(), text));
    ASSERT_NE(text.find("\"NumberOfGP\": 5000"), std::string::npos) << text;
    std::ofstream(PrefsFile(), std::ios::trunc) << e.change(text);

    Restart();
    GameState& edited = GameState::share();
    EXPECT_EQ(edited.GP, e.gp);
    EXPECT_EQ(edited.FileIndex(), 12);
    EXPECT_FALSE(edited.IsSoundOn());
  }
}

TEST_F(GameStateTest, AValueUnderTheLegacyChecksumIsKeptAndItsCheckRewritten) {
  const int hashcode = DevicePasscode::Utf16Sum(GameState::DeviceName());
  Prefs::SetInt("NumberOfGP", 7777);
  Prefs::SetInt("NumberOfGP-check", GameState::LegacyChecksum(7777, "NumberOfGP", hashcode));
  GameState& state = GameState::share();
  EXPECT_EQ(state.hashcode, hashcode);
  EXPECT_EQ(state.GP, 7777);
  EXPECT_EQ(Prefs::GetInt("NumberOfGP-check"), DevicePasscode::CalculateChecksum(7777, "NumberOfGP"));
  Restart();
  EXPECT_EQ(GameState::share().GP, 7777);
}

TEST(GameStateLegacyTest, LegacyChecksumHasItsDocumentedForm) {
  // k = units("K") = 75, h = 10, v = 3: 9%10 + 3%97 + 75*3*10 + 85%89 + 40503%78 = 9 + 3 + 2250 + 85 + 21
  EXPECT_EQ(GameState::LegacyChecksum(3, "K", 10), 2368);
  // v + k = 0 and h = 0 leave their operands (modulus 0); h = -1 gives 0: no trap for any value.
  EXPECT_EQ(GameState::LegacyChecksum(-75, "K", 0), 5625 + (-75 % 97) + 0 + 75 % 89 + 40503);
  // v*v wraps to 0, h = -1 gives 0 for it, h + k = -1, and 40503 mod INT_MIN is 40503.
  EXPECT_EQ(GameState::LegacyChecksum(INT_MIN, "", -1), INT_MIN % 97 - 1 + 40503);
}

TEST_F(GameStateTest, ASeedOfTheWrongLengthIsReplacedAndItsValuesReadAsZero) {
  GameState& state = GameState::share();
  state.GP = 900;
  state.SaveGPValue();
  const int oldSum = DevicePasscode::Utf16Sum(Prefs::GetString(DevicePasscode::savedString));
  engine.reset();
  Prefs::SetString(DevicePasscode::savedString, std::string(63, 'a'));
  // The checksum sees a seed only through the sum of its letters, and one random seed in a few hundred has the old
  // one's sum: the new seed is drawn from a run seed whose seed sums differently.
  uint32_t runSeed = 1;
  while (DevicePasscode::Utf16Sum(DevicePasscode::GenerateString(runSeed)) == oldSum) ++runSeed;
  Prefs::Save();
  ForgetProcess();
  Prefs::Reload();
  DevicePasscode::SeedNewInstalls(runSeed);
  engine.emplace();
  EXPECT_EQ(GameState::share().GP, 0);
  const std::string seed = Prefs::GetString(DevicePasscode::savedString);
  EXPECT_EQ(seed, DevicePasscode::GenerateString(runSeed));
}

// A seeded run (--seed) makes the per-install seed from its own seed when the store has none, so that the run writes
// the same preference file every time; a seed already stored is kept whatever the run's seed.
TEST_F(GameStateTest, ASeededRunMakesTheInstallSeedFromItsSeedAndKeepsAStoredOne) {
  auto newInstall = [](std::optional<uint32_t> runSeed) {
    Prefs::DeleteKey(DevicePasscode::savedString);
    DevicePasscode::Forget();
    DevicePasscode::SeedNewInstalls(runSeed);
    return DevicePasscode::GetUniqueString();
  };
  const std::string seven = newInstall(7u);
  ASSERT_EQ(seven.size(), 64u);
  for (char c : seven) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  EXPECT_EQ(Prefs::GetString(DevicePasscode::savedString), seven) << "stored at once";
  EXPECT_EQ(newInstall(7u), seven) << "the same run seed, the same install seed";
  const std::string eight = newInstall(8u);
  EXPECT_NE(eight, seven);
  EXPECT_NE(newInstall(std::nullopt), seven) << "an unseeded run draws from the system's entropy";

  Prefs::SetString(DevicePasscode::savedString, eight);
  Restart();
  DevicePasscode::SeedNewInstalls(9u);
  EXPECT_EQ(DevicePasscode::GetUniqueString(), eight) << "a stored seed is kept";
  EXPECT_EQ(Prefs::GetString(DevicePasscode::savedString), eight);
}

// Regression: deleting every key (the reset of all data) while the game runs used to drop the seed for good, so
// GP and the slot saved after the reset read as 0 after the next start.
TEST_F(GameStateTest, ValuesSavedAfterDeletingEveryKeyStillReadBack) {
  GameState& state = GameState::share();
  GameState::DeleteSavedPreference();
  EXPECT_FALSE(Prefs::HasKey(DevicePasscode::savedString));
  state.GP = 321;
  state.SaveGPValue();
  Restart();
  EXPECT_EQ(GameState::share().GP, 321);
}

TEST_F(GameStateTest, FileIndexAcceptsOnlySlots0To99) {
  GameState& state = GameState::share();
  state.SetFileIndex(42);
  for (int bad : {100, -1, 250, INT_MIN, INT_MAX}) {
    state.SetFileIndex(bad);
    EXPECT_EQ(state.FileIndex(), 42) << bad;
    EXPECT_EQ(Prefs::GetInt("FileIndex"), 42) << bad;
  }
  state.SetFileIndex(99);
  EXPECT_EQ(state.FileIndex(), 99);
  state.SetFileIndex(0);
  EXPECT_EQ(state.FileIndex(), 0);
}

struct LocaleCase {
  const char* locale;
  int language;
};

TEST(GameStateLanguageTest, LocaleNamesMapToLanguages) {
  const LocaleCase cases[] = {
      {"zh_TW.UTF-8", 1}, {"zh_HK", 1},        {"zh_MO.UTF-8", 1},  {"zh_Hant_HK", 1},
      {"zh-TW", 1},       {"zh_CN.UTF-8", 2},  {"zh_SG.GB2312", 2}, {"zh_Hans", 2},
      {"ZH_cn", 2},       {"zh_CN@pinyin", 2}, {"zh", 0},           {"en_US.UTF-8", 0},
      {"C", 0},           {"POSIX", 0},        {"ja_JP.UTF-8", 0},  {"", 0},
      {"zhx_TW", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GameState::LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Sets the locale variables for one case (nullptr unsets) and restores them afterwards.
class LocaleEnvironment {
public:
  LocaleEnvironment(const char* all, const char* messages, const char* lang)
      : all_("LC_ALL", Value(all)), messages_("LC_MESSAGES", Value(messages)), lang_("LANG", Value(lang)) {}

private:
  static std::optional<std::string> Value(const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; }
  testing_support::ScopedEnv all_, messages_, lang_;
};

struct FirstStartCase {
  const char* all;
  const char* messages;
  const char* lang;
  int language;
  const char* localisation;
};

TEST_F(GameStateTest, TheFirstStartTakesTheSystemLanguage) {
  const FirstStartCase cases[] = {
      {nullptr, nullptr, "zh_TW.UTF-8", 1, "Chinese-T"},
      {nullptr, nullptr, "zh_HK.UTF-8", 1, "Chinese-T"},
      {nullptr, nullptr, "zh_CN.UTF-8", 2, "Chinese-S"},
      {nullptr, nullptr, "zh_SG", 2, "Chinese-S"},
      {nullptr, nullptr, "fr_FR.UTF-8", 0, "English"},
      {nullptr, nullptr, nullptr, 0, "English"},
      {"C", nullptr, "zh_TW.UTF-8", 0, "English"}, // LC_ALL wins
      {nullptr, "zh_CN.UTF-8", "en_GB.UTF-8", 2, "Chinese-S"},
      {"", "", "zh_TW", 1, "Chinese-T"}, // empty variables are not set
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "(no LANG)");
    Prefs::DeleteAll();
    Prefs::Save();
    Restart();
    // Something else first, so the check below sees the switch.
    uikit::Localization::SetLanguage(c.language == 2 ? uikit::Localization::kEnglish : uikit::Localization::kChineseS);
    LocaleEnvironment env(c.all, c.messages, c.lang);
    GameState& state = GameState::share();
    EXPECT_EQ(state.language(), c.language);
    EXPECT_EQ(uikit::Localization::language(), c.localisation);
    EXPECT_EQ(Prefs::GetInt("GameLanguage", -1), c.language);
    EXPECT_EQ(Prefs::GetInt("GameInitialized"), 1);
  }
}

TEST_F(GameStateTest, LaterStartsKeepTheStoredLanguageAndTreatAStrangeOneAsEnglish) {
  LocaleEnvironment env(nullptr, nullptr, "zh_TW.UTF-8");
  GameState& first = GameState::share();
  ASSERT_EQ(first.language(), 1);
  first.SaveGameLanguage(2);
  Restart();
  EXPECT_EQ(GameState::share().language(), 2);

  engine.reset();
  Prefs::SetInt("GameLanguage", 7);
  Restart();
  uikit::Localization::SetLanguage(uikit::Localization::kChineseS);
  EXPECT_EQ(GameState::share().language(), 0);
  EXPECT_EQ(uikit::Localization::language(), "English");
  EXPECT_EQ(Prefs::GetInt("GameInitialized"), 1);
}

TEST_F(GameStateTest, TheStateAndTheDeviceServicesSurviveSceneChanges) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
  engine::SceneManager::RegisterScene("B", [](engine::Scene& s) { s.CreateObject("b"); });
  engine->LoadSceneNow("A");
  game::WirePersistentObjects();
  GameState* state = &GameState::share();
  ASSERT_TRUE(game::DeviceCallManager::exists()) << "the state touches the device services at creation";
  EXPECT_EQ(state->object().name(), "GameState");
  state->GP = 55;

  game::DeviceCallManager::ChangeScene("B");
  engine->RunFrames(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "B");
  EXPECT_EQ(&GameState::share(), state);
  EXPECT_EQ(GameState::share().GP, 55);
  EXPECT_EQ(engine->persistentScene().Find("GameState"), &state->object());

  GameState::Destory();
  EXPECT_FALSE(GameState::exists());
  engine->RunFrames(1);
  EXPECT_EQ(engine->persistentScene().Find("GameState"), nullptr);
}

TEST_F(GameStateTest, TempSettingCapsTheFrameRateAndSurvivesSceneChanges) {
  engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
  engine->LoadSceneNow("A");
  game::TempSetting& t = game::TempSetting::Create();
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(t.object().name(), "TempSetting");
  engine->LoadSceneNow("A");
  EXPECT_EQ(&game::TempSetting::share(), &t);
  game::TempSetting::Destory();
  EXPECT_FALSE(game::TempSetting::exists());
}

} // namespace
