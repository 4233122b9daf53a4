// The preference store: types kept through the file, deletes, damaged files kept aside, and a file that survives
// the process being killed at any moment.
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Prefs;

std::string ReadAll(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(engine::Paths::ReadFile(p, s)) << p;
  return s;
}

// Binary and trunc make the file hold exactly these bytes. The stream closes on return, so the
// store never meets a partly flushed file.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Prefs is static and shared by all tests in the process, so the fixture points it at a new file
// before each test and away from it afterwards.
class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int serial = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for tests within one process.
    dir = fs::temp_directory_path() / ("orbalune-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.json";
    Prefs::SetFile(file);
  }
  void TearDown() override {
    // The shared store is moved off this test's file before the folder is deleted.
    Prefs::SetFile(dir / "gone.json");
    fs::remove_all(dir);
  }
  // Files beside the preference file other than itself (aside copies).
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  fs::path dir;
  fs::path file;
};

TEST_F(PrefsTest, ValuesKeepTheirTypesThroughTheFile) {
  // The lowest 32-bit int is written as a difference because 2147483648 alone does not fit an int,
  // so negating it would not give an int literal.
  Prefs::SetInt("NumberOfGP", -2147483647 - 1);
  Prefs::SetInt("FileIndex", 12);
  Prefs::SetFloat("Volume", 0.1f);
  Prefs::SetFloat("Whole", 5.0f);
  Prefs::SetFloat("Tiny", -1.0e-30f);
  Prefs::SetString("AppPasscode", "abc");
  Prefs::SetString("Greeting", "邀請你一齊玩");
  ASSERT_TRUE(Prefs::Save());

  // The file is plain JSON a player can read: the whole float stays a float (5.0), the short float stays short.
  const auto doc = nlohmann::json::parse(ReadAll(file));
  EXPECT_TRUE(doc["Whole"].is_number_float());
  EXPECT_TRUE(doc["FileIndex"].is_number_integer());
  // 0.1f widened to double prints as 0.10000000149..., so finding the comma right after 0.1 proves
  // that the short form was written. It also needs Volume not to be the last entry in the file.
  EXPECT_NE(ReadAll(file).find("0.1,"), std::string::npos);

  // Reload drops what is in memory, so the reads below are answered from the file and not from the
  // values just set.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("NumberOfGP"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetInt("FileIndex"), 12);
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("Whole"), 5.0f);
  EXPECT_EQ(Prefs::GetFloat("Tiny"), -1.0e-30f);
  EXPECT_EQ(Prefs::GetString("Greeting"), "邀請你一齊玩");
  // A value read as another type gives the default, as the store of the engine does.
  EXPECT_EQ(Prefs::GetInt("Whole", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("FileIndex", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("FileIndex", "none"), "none");
  EXPECT_EQ(Prefs::GetInt("Missing", 42), 42);
  EXPECT_TRUE(Prefs::HasKey("Whole"));
  EXPECT_FALSE(Prefs::HasKey("Missing"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetString("c", "x");
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("a");
  // Deleting a key that does not exist must do no harm, neither to the other keys nor to the save
  // that follows.
  Prefs::DeleteKey("never-there");
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("b"), 2);

  Prefs::DeleteAll();
  // Checked before the save: DeleteAll takes effect in memory at once, and the file follows only
  // with Save.
  EXPECT_FALSE(Prefs::HasKey("b"));
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  // An empty store is written as {} and not as an empty file, which would count as damaged at the
  // next load.
  EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json::object());
}

TEST_F(PrefsTest, UnsavedChangesAreDroppedByReload) {
  Prefs::SetInt("kept", 1);
  ASSERT_TRUE(Prefs::Save());
  // One changed key and one new key: Reload has to bring back the old value of the first and
  // forget the second.
  Prefs::SetInt("kept", 2);
  Prefs::SetInt("lost", 3);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("kept"), 1);
  EXPECT_FALSE(Prefs::HasKey("lost"));
}

// A row of the damaged-file tables. The bytes are a std::string because they may hold a zero byte,
// where a C string would end.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

TEST_F(PrefsTest, DamagedFileLoadsEmptyWithOneLineIsKeptAsideAndTheNextSaveIsGood) {
  const std::string good = "{\n  \"FileIndex\": 3,\n  \"NumberOfGP\": 12000,\n  \"SpecialTime-0\": \"2026\"\n}\n";
  const DamagedCase cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before the closing brace", good.substr(0, good.rfind('}'))},
      {"empty", ""},
      {"not JSON", "FileIndex=3\nNumberOfGP=12000\n"},
      {"binary", std::string("\x00\xff\x13\x37", 4)},
      {"an array", "[1, 2, 3]"},
      {"a bare number", "12000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the folder also removes the aside copy of the row before, so the count of exactly
    // one below holds for each row.
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteAll(file, c.bytes);
    Prefs::Reload();
    {
      // The capture starts after Reload and still sees the line, because the file is loaded at the
      // first read and not by Reload itself. The second read must not log again.
      LogCapture log;
      EXPECT_FALSE(Prefs::HasKey("FileIndex"));
      EXPECT_EQ(Prefs::GetInt("NumberOfGP"), 0);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    }
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), c.bytes);

    Prefs::SetInt("FileIndex", 4);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadAll(aside[0]), c.bytes) << "the kept file is never overwritten";
    Prefs::Reload();
    // A fresh capture around the load of the newly saved file: a good file must be read without a
    // word.
    LogCapture quiet;
    EXPECT_EQ(Prefs::GetInt("FileIndex"), 4);
    EXPECT_TRUE(quiet.lines().empty());
  }
}

TEST_F(PrefsTest, SaveWithoutChangesAfterADamagedLoadStillWritesAGoodFile) {
  WriteAll(file, "{\"a\": 1");
  Prefs::Reload();
  // Nothing has read the store since Reload, so Save itself has to load the damaged file first.
  // That load gives the one line, and {} replaces the damaged text.
  LogCapture log;
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json::object());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PrefsTest, OddValuesAreDroppedOneByOneAndTheOriginalIsCopiedAside) {
  // Hand edits: a flag written as true, a nested object, an int beyond 32 bits, a float beyond float range.
  const std::string original = R"({"FileIndex": 3, "SoundOn": true, "Nested": {"a": 1}, "NumberOfGP": 5000000000,
    "Huge": 1e300, "Name": "x", "Ratio": 0.5})";
  WriteAll(file, original);
  Prefs::Reload();
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("FileIndex"), 3);
  EXPECT_EQ(Prefs::GetString("Name"), "x");
  EXPECT_EQ(Prefs::GetFloat("Ratio"), 0.5f);
  // HasKey is asked, not a getter, since a getter would give its default for a value of another
  // type as well and so could not show that the key is gone.
  for (const char* key : {"SoundOn", "Nested", "NumberOfGP", "Huge"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  // Four values are dropped but they share a single line, which names the keys.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("SoundOn"), std::string::npos) << log.lines()[0];
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), original);
  ASSERT_TRUE(Prefs::Save());
  // Of the seven entries, FileIndex, Name and Ratio remain.
  EXPECT_EQ(nlohmann::json::parse(ReadAll(file)).size(), 3u);
}

// One bad token in a whole object (a hand edit) used to set the whole file aside and reset the balance, the sound
// and the slot index. What reads is kept, value by value; the file as it was is copied aside; one line says so.
TEST_F(PrefsTest, OneBadTokenInAWholeObjectKeepsTheValuesThatRead) {
  // Unlike the cut files above, each row still has its closing brace. Two rows are traps for a
  // simple scan: the brace inside the block comment must not end the object, and the missing quote
  // puts the pairing out of step ("Name: " closes early, then ",\n" looks like a string), yet
  // NumberOfGP must still be found.
  const DamagedCase cases[] = {
      {"a comment", "{\n  // my edit\n  \"FileIndex\": 3,\n  \"NumberOfGP\": 12000\n}\n"},
      {"a block comment", "{\"FileIndex\": 3, /* } */ \"NumberOfGP\": 12000}"},
      {"NaN", "{\n  \"FileIndex\": 3,\n  \"Ratio\": NaN,\n  \"NumberOfGP\": 12000\n}\n"},
      {"trailing text", "{\"FileIndex\": 3, \"NumberOfGP\": 12000}\nsaved by hand\n"},
      {"a trailing comma", "{\"FileIndex\": 3, \"NumberOfGP\": 12000,}"},
      {"a stray word", "{\"FileIndex\": 3, oops \"NumberOfGP\": 12000}"},
      {"a quote missing", "{\"FileIndex\": 3,\n\"Name: \"x\",\n\"NumberOfGP\": 12000}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteAll(file, c.bytes);
    Prefs::Reload();
    {
      LogCapture log;
      EXPECT_EQ(Prefs::GetInt("FileIndex"), 3);
      EXPECT_EQ(Prefs::GetInt("NumberOfGP"), 0 + 12000);
      EXPECT_FALSE(Prefs::HasKey("Ratio"));
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("2 value(s) read"), std::string::npos) << log.lines()[0];
    }
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), c.bytes);
    ASSERT_TRUE(Prefs::Save());
    // Compared as parsed JSON, so spacing and key order do not matter, but a leftover such as
    // Ratio or Name would fail.
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json::parse(R"({"FileIndex": 3, "NumberOfGP": 12000})"));
  }
}

// A pipe, a device or a folder where the file belongs is kept aside without being opened, and never waited on.
TEST_F(PrefsTest, AFileThatIsNoFileIsKeptAsideWithoutWaiting) {
  struct Case {
    const char* name;
    // Returns void so that a row may use ASSERT, which only leaves the lambda and not the test.
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a pipe"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The folder was just recreated, so nothing stands at this path yet; mkfifo and create_symlink
    // would fail on an existing one.
    c.make(file);
    Prefs::Reload();
    {
      LogCapture log;
      EXPECT_FALSE(Prefs::HasKey("FileIndex"));
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
    }
    // Only the name is counted here. The content cannot be compared as in the other tests, since
    // ReadFile refuses pipes, devices and folders.
    EXPECT_EQ(AsideFiles().size(), 1u);
    Prefs::SetInt("FileIndex", 4);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    // Getting 4 back shows that the save made a real file in place of the odd one. Had it written
    // through the link to /dev/zero, the value would have been lost.
    EXPECT_EQ(Prefs::GetInt("FileIndex"), 4);
  }
}

TEST_F(PrefsTest, DefaultFileLivesInTheConfigFolder) {
  // The root is process-wide. Setting it inside the test folder keeps the default path away from
  // the user's real configuration, and it is cleared again at the end for later tests.
  engine::Paths::SetRoot(dir / "root");
  // An empty path selects the default file.
  Prefs::SetFile({});
  EXPECT_EQ(Prefs::File(), engine::Paths::ConfigPath() / "prefs.json");
  Prefs::SetInt("x", 1);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(fs::exists(dir / "root" / "config" / "prefs.json"));
  engine::Paths::SetRoot({});
}

// A child process keeps changing and saving related values; it is killed at random moments. Whatever moment it
// died at, the file the parent then reads is whole: it parses, and its values all come from one save.
TEST_F(PrefsTest, FileIsNeverLeftHalfWrittenWhenTheProcessDiesBetweenWrites) {
  // The fixed seed repeats the same waits in every run, though where in a save the kill lands
  // still depends on scheduling.
  std::mt19937 rng(20261229);
  std::uniform_int_distribution<int> waitMicros(0, 25000);
  // Counts the rounds that had something to check, so the test cannot pass when every child died
  // before its first save.
  int roundsWithAFile = 0;
  int lastSeen = 0;
  for (int round = 0; round < 24; ++round) {
    // fork copies the parent's memory, so the store is dropped first and the child starts from the
    // file.
    Prefs::Reload();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run on into the test framework's code; only
      // the kill below ends it.
      for (int i = 1;; ++i) {
        // Stamps grow within a round and from round to round: save 15 of round 2 is 2000015, above
        // all of round 1 as long as a round makes fewer than a million saves.
        const int stamp = round * 1000000 + i;
        for (int k = 0; k < 40; ++k) Prefs::SetInt("counter-" + std::to_string(k), stamp);
        // The length runs from 1000 to 3999 and the letter changes with each save (i = 1 gives
        // 1001 times 'b'), so the files differ in size and a mix of two saves would show.
        Prefs::SetString("payload", std::string(static_cast<size_t>(1000 + i % 3000), static_cast<char>('a' + i % 26)));
        Prefs::SetInt("payloadLength", 1000 + i % 3000);
        Prefs::SetInt("last", stamp);
        Prefs::Save();
      }
    }
    ::usleep(static_cast<useconds_t>(waitMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid has returned, so the child can no longer write while the parent reads. A child that
    // ended by itself would fail here.
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::Reload();
    LogCapture log;
    const int last = Prefs::GetInt("last", -1);
    // The message is built only when the check fails, and then there is at least one line, so
    // lines()[0] is never taken from an empty list.
    EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0];
    EXPECT_TRUE(AsideFiles().empty());
    if (last == -1) continue; // killed before its first save ever finished
    ++roundsWithAFile;
    // Equal is allowed: a child killed before its first save leaves the file of an earlier round
    // in place.
    EXPECT_GE(last, lastSeen);
    lastSeen = last;
    // All forty counters were set to one stamp before each save, so a single different value means
    // that two saves were mixed.
    for (int k = 0; k < 40; ++k) ASSERT_EQ(Prefs::GetInt("counter-" + std::to_string(k)), last) << "round " << round;
    EXPECT_EQ(Prefs::GetString("payload").size(), static_cast<size_t>(Prefs::GetInt("payloadLength")));
  }
  EXPECT_GT(roundsWithAFile, 0);
}

} // namespace
