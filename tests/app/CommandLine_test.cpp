// The game and its save tool as a player runs them, with hostile command lines and files in odd places: each is
// refused with one clear line and the right exit code, or runs through, and nothing ever waits on a pipe or reads a
// device without end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; the spawn below hands it on, so a run inherits the
// test's environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// The code also stays -1 when the program could not be started or died of a signal, so an expected
// code of 0, 1 or 2 always means an exit of its own.
struct Outcome {
  int code = -1; // the exit status; -1 when killed (it ran past the time allowed)
  std::string output;
};

// Sent to a run once `ready` holds (checked every 20 ms): a signal, as a logout or Ctrl+C sends it.
struct SignalWhen {
  // 0 means no signal. RunProgram tests this before it calls `ready`, which is what lets the
  // default, with its empty function, be passed: calling an empty std::function throws.
  int signal = 0;
  std::function<bool()> ready;
};

// Runs args (no shell), standard output and error together, killed after `seconds`.
Outcome RunProgram(const std::vector<std::string>& args, int seconds = 60, const SignalWhen& when = {}) {
  std::vector<char*> argv;
  // The spawn wants non-const pointers. They point into `args`, which outlives the call, and the
  // list must end with a null.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A writable array, since mkstemp puts the chosen name in place of the X's; the same array then
  // serves to open and unlink the file.
  char capture[] = "/tmp/orbalune-cli-XXXXXX";
  const int fd = ::mkstemp(capture);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both streams become copies of one descriptor and share its file offset, so error lines land
  // after earlier output and do not overwrite it.
  posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
  pid_t pid = 0;
  Outcome out;
  // argv[0] is used as a path, with no search through PATH. Failure comes back as a nonzero
  // result, and then the code stays -1 and the output empty.
  if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // At most one signal is sent, however many polls `ready` holds for.
    bool signalled = false;
    // With WNOHANG the result is 0 as long as the child runs; once it has ended, this same call
    // reaps it and fills in `status`.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (when.signal != 0 && !signalled && when.ready()) {
        ::kill(pid, when.signal);
        signalled = true;
      }
      // The steady clock keeps the limit right if the system time is changed. After the kill, the
      // blocking wait reaps the child and records death by signal, so the code below stays -1.
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // WEXITSTATUS means something only after a normal exit, hence the test first.
    if (WIFEXITED(status)) out.code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(fd);
  // Opened again by name to read from the start: the offset of `fd` is shared with the child and
  // stands where its writing stopped.
  std::ifstream in(capture);
  std::ostringstream ss;
  // A run that printed nothing sets the fail bit on `ss` here, but str() still gives an empty
  // string.
  ss << in.rdbuf();
  out.output = ss.str();
  ::unlink(capture);
  return out;
}

// Gives a test its own folder under /tmp. Tests that go through a table call TearDown and SetUp
// themselves, so that each case starts with an empty one.
class CommandLine : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/orbalune-cli-dir-XXXXXX";
    // mkdtemp fills in `name` and returns a pointer to it; the path takes a copy before the array
    // goes out of scope.
    dir = ::mkdtemp(name);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown. Links are removed
    // and not followed, so the slot linked to /dev/zero loses only its link.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// One row of a table: what to run and what must come of it.
struct Case {
  const char* name;
  // A function and not a fixed list, because the folder is known only when the case runs, and
  // because many cases create their pipe, link or file there while building the arguments.
  std::function<std::vector<std::string>(const fs::path& dir)> args; // after the program, given a fresh folder
  int code;
  // Searched for anywhere in the output, so a fragment is enough; brackets and parentheses meant
  // literally need a backslash.
  const char* expect; // a regular expression the output matches
};

// Runs one case. Calling c.args(dir) first puts the case's files in place before the program
// starts, and the trace adds the case's name to a failure.
void Check(const char* program, const Case& c, const fs::path& dir) {
  SCOPED_TRACE(c.name);
  std::vector<std::string> args{program};
  for (std::string& a : c.args(dir)) args.push_back(std::move(a));
  const Outcome out = RunProgram(args);
  EXPECT_EQ(out.code, c.code) << out.output;
  EXPECT_TRUE(std::regex_search(out.output, std::regex(c.expect))) << "expected /" << c.expect << "/ in:\n"
                                                                   << out.output;
}

// Nobody opens the other end of this pipe, so a program that simply opened it for reading would
// block until RunProgram kills it and reports -1. The parent folders are made first, since mkfifo
// does not create them.
void Pipe(const fs::path& p) {
  fs::create_directories(p.parent_path());
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}

TEST_F(CommandLine, TheGameRefusesStrangeValuesWithOneLine) {
  auto headless = [](const fs::path& d, std::vector<std::string> more) {
    // Adds the bad option to an otherwise valid command line. The data folder is a subfolder,
    // apart from what a case puts directly into `d`, such as the pipe named script.
    std::vector<std::string> a{"--headless", "--frames", "1", "--data-dir", (d / "root").string()};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"an empty data folder",
       [](const fs::path&) {
         // With no shell in between, the empty string arrives as an argument of its own.
         return std::vector<std::string>{"--data-dir", "", "--headless"};
       },
       2, "--data-dir: the folder is empty"},
      {"a negative frame count",
       [](const fs::path& d) {
         return std::vector<std::string>{"--headless", "--frames", "-1", "--data-dir", d.string()};
       },
       2, "--frames: \"-1\" is not a number of frames \\(0 to 2147483647\\)"},
      {"a frame count past 32 bits",
       [](const fs::path& d) {
         // 99999999999 is above both 2147483647 and 4294967295, so a parser that cut it to 32 bits
         // would see some other number and accept or misreport it.
         return std::vector<std::string>{"--headless", "--frames", "99999999999", "--data-dir", d.string()};
       },
       2, "--frames: \"99999999999\" is not a number of frames"},
      {"an empty language",
       [&](const fs::path& d) {
         return headless(d, {"--lang", ""});
       },
       2, "--lang: \"\" is not one of en, zh-Hant, zh-Hans"},
      {"a folder as the script",
       [&](const fs::path& d) {
         return headless(d, {"--script", d.string()});
       },
       2, "--script: .*: is a folder, not a file"},
      {"/dev/zero as the script",
       [&](const fs::path& d) {
         return headless(d, {"--script", "/dev/zero"});
       },
       2, "--script: /dev/zero: is a device, not a file"},
      {"/dev/urandom as the script",
       [&](const fs::path& d) {
         return headless(d, {"--script", "/dev/urandom"});
       },
       2, "is a device, not a file"},
      {"a pipe as the script",
       [&](const fs::path& d) {
         Pipe(d / "script");
         return headless(d, {"--script", (d / "script").string()});
       },
       2, "is a pipe, not a file"},
  };
  for (const Case& c : cases) {
    // The framework's own SetUp has already made a folder, so it is removed before a new one is
    // made; the last one is left to the framework's TearDown.
    TearDown();
    SetUp();
    Check(ORBALUNE_GAME, c, dir);
  }
  // The frame count's message has no 309-digit range in it.
  EXPECT_FALSE(std::regex_search(RunProgram({ORBALUNE_GAME, "--frames", "-1"}).output, std::regex("[0-9]{20}")));
}

// A pipe or a device where the game keeps its preferences, its settings or a slot: the start and the quit go
// through (the save at quit keeps the odd slot aside), with a line each.
TEST_F(CommandLine, PipesAndDevicesAmongTheGamesFilesNeverHangTheStartOrTheQuit) {
  // Here the data folder is `d` itself, because the cases plant their files in its config and data
  // subfolders.
  auto run = [](const fs::path& d) {
    return std::vector<std::string>{"--headless", "--frames",  "60",         "--seed",  "1",
                                    "--scene",    "MainScene", "--data-dir", d.string()};
  };
  const std::vector<Case> cases = {
      {"a pipe as prefs.json",
       [&](const fs::path& d) {
         Pipe(d / "config" / "prefs.json");
         return run(d);
       },
       0, "preferences file .*prefs.json cannot be read \\(is a pipe, not a file\\)"},
      {"a pipe as settings.json",
       [&](const fs::path& d) {
         Pipe(d / "config" / "settings.json");
         return run(d);
       },
       0, "settings file .*settings.json cannot be read \\(is a pipe, not a file\\)"},
      {"a pipe as the slot",
       [&](const fs::path& d) {
         Pipe(d / "data" / "Solar-00.bytes");
         return run(d);
       },
       0, "kept unreadable .*Solar-00.bytes aside as Solar-00.bytes.bad-1 \\(is a pipe, not a file\\)"},
      {"a link to /dev/zero as the slot",
       [&](const fs::path& d) {
         fs::create_directories(d / "data");
         fs::create_symlink("/dev/zero", d / "data" / "Solar-00.bytes");
         return run(d);
       },
       0, "kept unreadable .*Solar-00.bytes aside as Solar-00.bytes.bad-1 \\(is a device, not a file\\)"},
      {"a number out of range in settings.json",
       [&](const fs::path& d) {
         fs::create_directories(d / "config");
         // 1e999 is well-formed JSON but beyond a double, whose largest value is about 1.8e308.
         // The temporary stream closes at the end of the statement, so the text is on disk before
         // the game starts.
         std::ofstream(d / "config" / "settings.json") << R"({"x": 1e999})";
         return run(d);
       },
       0, "settings.json is damaged .*number overflow.*kept as settings.json.bad-1"},
      {"a library name no save could carry",
       [&](const fs::path& d) {
         fs::create_directories(d / "config");
         std::ofstream(d / "config" / "settings.json") << R"({"libraryName": "a]b"})";
         return run(d);
       },
       0, "libraryName \"a\\]b\" refused .*saves name the shipped library \"Orbalune\""},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Check(ORBALUNE_GAME, c, dir);
    // Cases are picked by a word in their name: the two with "slot" and the one with "library".
    // Renaming one of them can drop this check without any failure.
    if (std::string(c.name).find("slot") != std::string::npos ||
        std::string(c.name).find("library") != std::string::npos) {
      // The slot written at quit reads back in the tool, under the shipped library name.
      const Outcome dump = RunProgram({ORBALUNE_SAVE_TOOL, "dump", (dir / "data" / "Solar-00.bytes").string()});
      EXPECT_EQ(dump.code, 0) << c.name << ": " << dump.output;
    }
  }
}

// A terminal's Ctrl+C or a logout's SIGTERM ends a run as closing its window does: through the normal quit, which
// saves the system, and with status 0.
TEST_F(CommandLine, SigtermAndSigintQuitARunAsItsWindowWouldAndSave) {
  // Each signal gets a new folder, so the slot saved after SIGTERM cannot stand in for the one
  // SIGINT must produce.
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    TearDown();
    SetUp();
    // The editor has loaded its slot once the per-install data are stored: the save at quit can happen from then on.
    const fs::path prefs = dir / "config" / "prefs.json";
    const auto started = std::chrono::steady_clock::now();
    // The command line has no --frames, so the run counts on this signal to end; if it were
    // ignored, the kill after 60 seconds would give -1. The lambda refers to locals that outlive
    // the run.
    SignalWhen when{signal, [&] {
                      std::error_code ec;
                      return fs::exists(prefs, ec) && std::chrono::steady_clock::now() - started > std::chrono::seconds(2);
                    }};
    const Outcome out = RunProgram(
        {ORBALUNE_GAME, "--headless", "--seed", "1", "--scene", "MainScene", "--data-dir", dir.string()}, 60, when);
    // A process killed by the signal itself would give -1, so 0 shows that it caught the signal
    // and exited.
    EXPECT_EQ(out.code, 0) << out.output;
    const Outcome dump = RunProgram({ORBALUNE_SAVE_TOOL, "dump", (dir / "data" / "Solar-00.bytes").string()});
    EXPECT_EQ(dump.code, 0) << "the slot was not saved at the signal: " << dump.output;
  }
}

TEST_F(CommandLine, TheSaveToolRefusesWhatItCannotReadOrWrite) {
  // Makes a valid JSON file by creating a save and dumping it, so that the library name is the
  // only thing wrong in the cases that use it.
  auto starter = [](const fs::path& d) {
    // EXPECT and not ASSERT: the lambda returns a path, and a failing ASSERT needs a function that
    // returns void.
    EXPECT_EQ(RunProgram({ORBALUNE_SAVE_TOOL, "new", (d / "a.bytes").string()}).code, 0);
    const Outcome json = RunProgram({ORBALUNE_SAVE_TOOL, "dump", (d / "a.bytes").string()});
    std::ofstream(d / "a.json") << json.output;
    return d / "a.json";
  };
  const std::vector<Case> cases = {
      {"dump of a folder",
       [](const fs::path& d) {
         return std::vector<std::string>{"dump", d.string()};
       },
       1, "orbalune-save: .*: is a folder, not a file"},
      {"dump of /dev/zero",
       [](const fs::path&) {
         return std::vector<std::string>{"dump", "/dev/zero"};
       },
       1, "orbalune-save: /dev/zero: is a device, not a file"},
      {"dump of a pipe",
       [](const fs::path& d) {
         Pipe(d / "p");
         return std::vector<std::string>{"dump", (d / "p").string()};
       },
       1, "is a pipe, not a file"},
      {"info of /dev/zero",
       [](const fs::path&) {
         return std::vector<std::string>{"info", "/dev/zero"};
       },
       1, "is a device"},
      {"write from a folder",
       [](const fs::path& d) {
         return std::vector<std::string>{"write", d.string(), (d / "o.bytes").string()};
       },
       1, "is a folder"},
      {"a library name with ]",
       [&](const fs::path& d) {
         return std::vector<std::string>{"write", starter(d).string(), (d / "o.bytes").string(), "--library", "a]b"};
       },
       1, "--library: the library name holds '\\]'"},
      {"a library name of 3974 characters",
       [&](const fs::path& d) {
         return std::vector<std::string>{"write", starter(d).string(), (d / "o.bytes").string(), "--library",
                                         std::string(3974, 'a')};
       },
       1, "--library: the library name has 3974 characters, more than 251"},
      {"an empty library name",
       [&](const fs::path& d) {
         return std::vector<std::string>{"write", starter(d).string(), (d / "o.bytes").string(), "--library", ""};
       },
       1, "--library: the library name is empty"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Check(ORBALUNE_SAVE_TOOL, c, dir);
    // A refused write must leave no output file behind, not even an empty one. For the dump and
    // info cases, which name no output, this holds trivially.
    EXPECT_FALSE(fs::exists(dir / "o.bytes")) << c.name;
  }
}

} // namespace
