// Build settings: the shipped defaults, the user's overrides, and user files that are damaged or mistyped.
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Settings;

// Makes the parent directories first, since opening a stream for writing doesn't create them.
void WriteAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  // Truncating matters when a test writes one file several times: no tail of a longer text may
  // stay. Binary mode keeps the bytes as given for later comparison.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files. What an
    // earlier process with the same id may have left is removed next.
    root = fs::temp_directory_path() / ("orbalune-settings-" + std::to_string(::getpid()));
    fs::remove_all(root);
    engine::Paths::SetRoot(root);
    assets = root / "assets";
    WriteAll(assets / "settings" / "defaults.json", R"({
      "libraryName": "Orbalune",
      "applicationId": "com.orbalune.game",
      "links": {"privacyPolicy": "https://example.org/privacy", "socialPage": "https://example.org/social"},
      "ads": {"fullscreenMinutes0": 20, "ratio": 0.5}
    })");
    // Comes after the defaults are written. The first test reads without calling Reload, so naming
    // the directory has to be enough to get them loaded.
    Settings::SetAssetsDir(assets);
  }
  // Settings and Paths keep static state that outlives the fixture, so both are reset before the
  // directory they point to is deleted.
  void TearDown() override {
    Settings::SetAssetsDir({});
    engine::Paths::SetRoot({});
    fs::remove_all(root);
  }
  // Asked anew each time, so that it follows the root set in SetUp.
  fs::path UserFile() const { return engine::Paths::ConfigPath() / "settings.json"; }
  fs::path root;
  fs::path assets;
};

TEST_F(SettingsTest, DefaultsAreReadByDottedKeys) {
  LogCapture log;
  EXPECT_EQ(Settings::GetString("libraryName"), "Orbalune");
  EXPECT_EQ(Settings::GetString("links.privacyPolicy"), "https://example.org/privacy");
  EXPECT_EQ(Settings::GetInt("ads.fullscreenMinutes0", 1), 20);
  EXPECT_EQ(Settings::GetFloat("ads.ratio"), 0.5f);
  EXPECT_TRUE(Settings::Has("links.socialPage"));
  EXPECT_FALSE(Settings::Has("links.nothing"));
  // Checked before the mistyped key below is read: successful reads and a Has() that finds nothing
  // must leave the log empty.
  EXPECT_TRUE(log.lines().empty());
  // A key nobody shipped gives the fallback and one line, however often it is asked for.
  EXPECT_EQ(Settings::GetString("links.typo", "fallback"), "fallback");
  EXPECT_EQ(Settings::GetString("links.typo", "fallback"), "fallback");
  EXPECT_EQ(log.Count("links.typo"), 1);
  // A path through a text is no object: nothing there.
  EXPECT_EQ(Settings::GetString("libraryName.more", "none"), "none");
}

// The merge goes down into nested objects: the user's "links" holds only privacyPolicy, yet
// links.socialPage still comes from the defaults. GetDefaultString passes the user's value by.
TEST_F(SettingsTest, UserFileOverridesKeyByKeyButNotTheDefaultOnlyReads) {
  WriteAll(UserFile(), R"({"links": {"privacyPolicy": "https://mirror.example.org/p"}, "applicationId": "x.y",
                          "ads": {"fullscreenMinutes0": 5}})");
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("links.privacyPolicy"), "https://mirror.example.org/p");
  EXPECT_EQ(Settings::GetString("links.socialPage"), "https://example.org/social");
  EXPECT_EQ(Settings::GetInt("ads.fullscreenMinutes0"), 5);
  EXPECT_EQ(Settings::GetString("applicationId"), "x.y");
  EXPECT_EQ(Settings::GetDefaultString("applicationId"), "com.orbalune.game");
}

struct BadUserFile {
  const char* name;
  const char* text;
};

TEST_F(SettingsTest, ABadUserFileIsLoggedOnceAndIgnored) {
  const BadUserFile cases[] = {
      {"truncated", R"({"links": {"privacyPolicy": "https://evil)"},
      {"not JSON", "libraryName = Other"},
      {"an array", R"(["libraryName"])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(UserFile(), c.text);
    Settings::Reload();
    // The capture starts after Reload and still sees the line, so the file is loaded by the first
    // read and not by Reload itself. The second read must add no line.
    LogCapture log;
    EXPECT_EQ(Settings::GetString("libraryName"), "Orbalune");
    EXPECT_EQ(Settings::GetString("links.privacyPolicy"), "https://example.org/privacy");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(UserFile().string()), std::string::npos) << log.lines()[0];
  }
}

// A number JSON has no double for used to abort every start; such a file is kept aside as a damaged preference file
// is, the shipped values apply, and the log has one line. The next start is quiet.
TEST_F(SettingsTest, ANumberOutOfRangeKeepsTheFileAsideAndTheShippedValuesApply) {
  // A double ends near 1.8e308, so all three numbers are too large. The last one sits under a key
  // that has a default, which must still win.
  for (const char* text : {R"({"x": 1e999})", R"({"x": -1e999})", R"({"links": {"privacyPolicy": 1e309}})"}) {
    SCOPED_TRACE(text);
    // Emptying the directory removes the file kept in the previous turn, so the name ending in
    // .bad-1 is free again each time.
    fs::remove_all(engine::Paths::ConfigPath());
    WriteAll(UserFile(), text);
    Settings::Reload();
    {
      // The inner block ends this capture before the quiet one begins.
      LogCapture log;
      EXPECT_EQ(Settings::GetString("links.privacyPolicy"), "https://example.org/privacy");
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("out_of_range"), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find("settings.json.bad-1"), std::string::npos) << log.lines()[0];
    }
    EXPECT_FALSE(fs::exists(UserFile()));
    std::string kept;
    ASSERT_TRUE(engine::Paths::ReadFile(UserFile().string() + ".bad-1", kept));
    EXPECT_EQ(kept, text);
    // Stands for the next start: the damaged file has been moved away, so there is no user file to
    // complain about.
    Settings::Reload();
    LogCapture quiet;
    EXPECT_EQ(Settings::GetInt("ads.fullscreenMinutes0"), 20);
    EXPECT_TRUE(quiet.lines().empty());
  }
}

// A float setting beyond what a float holds falls back like a mistyped one (turning it into a float is undefined).
TEST_F(SettingsTest, AFloatBeyondFloatRangeFallsBackToTheDefault) {
  // 1e300 fits a double but not a float, which ends near 3.4e38. The file therefore parses, and
  // only the read of this key is refused.
  WriteAll(UserFile(), R"({"ads": {"ratio": 1e300}})");
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetFloat("ads.ratio"), 0.5f);
  EXPECT_EQ(log.Count("ads.ratio"), 1);
}

// A pipe or a device in place of the user's file is refused without being opened: the start never waits.
TEST_F(SettingsTest, AUserFileThatIsNoFileIsRefusedWithoutWaiting) {
  // mkfifo creates no parent directories. Opening a pipe for reading blocks until somebody writes,
  // and nobody does here, so a loader that opened it would hang the test.
  fs::create_directories(engine::Paths::ConfigPath());
  ASSERT_EQ(::mkfifo(UserFile().c_str(), 0644), 0);
  Settings::Reload();
  {
    LogCapture log;
    EXPECT_EQ(Settings::GetString("libraryName"), "Orbalune");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is a pipe"), std::string::npos) << log.lines()[0];
  }
  // The name must be free before a link can be made there.
  fs::remove(UserFile());
  // The check has to look through the link to the device behind it. Reading /dev/zero to its end
  // would never finish.
  fs::create_symlink("/dev/zero", UserFile());
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetString("libraryName"), "Orbalune");
  EXPECT_EQ(log.Count("is a device"), 1);
}

TEST_F(SettingsTest, AMistypedUserValueFallsBackToTheDefault) {
  WriteAll(UserFile(), R"({"libraryName": 5, "ads": {"fullscreenMinutes0": "ten", "ratio": "half"},
                          "links": {"socialPage": 12345678901}})");
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetString("libraryName"), "Orbalune");
  EXPECT_EQ(Settings::GetInt("ads.fullscreenMinutes0"), 20);
  EXPECT_EQ(Settings::GetFloat("ads.ratio"), 0.5f);
  EXPECT_EQ(Settings::GetString("links.socialPage"), "https://example.org/social");
  // Four keys have a wrong type and four keys are read, so each gets one line of its own.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.Count("libraryName"), 1);
}

TEST_F(SettingsTest, MissingDefaultsGiveFallbacksWithALine) {
  fs::remove(assets / "settings" / "defaults.json");
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetString("libraryName", "Orbalune"), "Orbalune");
  // At least one line, as the missing file and the missing key may each be reported.
  EXPECT_GE(log.Count("defaults.json"), 1);
}

TEST(SettingsSearchTest, TheRepositoryAssetsAreFoundAboveTheTestExecutable) {
  // An empty directory makes Settings search for the assets itself. Both sides are made canonical
  // below, because the found path may contain links or dots.
  Settings::SetAssetsDir({});
  const fs::path found = Settings::AssetsDir();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(fs::canonical(found), fs::canonical(fs::path(ORBALUNE_SOURCE_DIR) / "assets"));
  // The shipped file itself is sound: the library name written into saves and the links the game opens.
  engine::Paths::SetRoot(fs::temp_directory_path() / ("orbalune-settings-search-" + std::to_string(::getpid())));
  // The root now points to a directory of this process, so overrides of whoever runs the tests
  // can't change the values.
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetString("libraryName"), "Orbalune");
  for (const char* key : {"links.storeDetails", "links.storeDeveloper", "links.shareApp", "links.socialPage",
                          "links.privacyPolicy", "promotion.promoteUrl", "promotion.imageUrl"})
    EXPECT_EQ(Settings::GetString(key).rfind("https://", 0), 0u) << key;
  EXPECT_EQ(Settings::GetInt("ads.fullscreenMinutes0"), 20);
  EXPECT_EQ(Settings::GetInt("ads.fullscreenMinutes1"), 30);
  EXPECT_TRUE(log.lines().empty());
  // The root is deleted while Paths still names it. The final Reload keeps values loaded here from
  // reaching later tests.
  fs::remove_all(engine::Paths::Root());
  engine::Paths::SetRoot({});
  Settings::Reload();
}

} // namespace
