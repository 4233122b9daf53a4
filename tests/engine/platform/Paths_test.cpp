// Reading a file from outside: only a regular file is opened (a link followed first), within a size cap, and a
// device, a pipe or a folder is refused at once with one line, never read without end or waited on.
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {
namespace fs = std::filesystem;
using engine::Paths;

// Fixture that gives each test its own empty folder. The table test also calls TearDown and SetUp
// by hand between rows, so the pair has to work any number of times in a row.
class ReadFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/orbalune-read-XXXXXX";
    dir = ::mkdtemp(name);
  }
  void TearDown() override {
    // The error_code form of remove_all reports failure without throwing, so cleaning up cannot
    // end a test with an exception.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(ReadFileTest, OnlyARegularFileWithinTheCapIsRead) {
  struct Case {
    const char* name;
    // The folder comes in as an argument because it is replaced before every row, after this table
    // is built.
    std::function<fs::path(const fs::path&)> make; // makes the thing to read in the folder, returns its path
    bool reads;
    const char* why;
  };
  // The temporary stream is destroyed at the end of its statement, so the bytes are flushed and
  // the file closed before the path is handed out.
  auto file = [](const fs::path& d, std::size_t size) {
    std::ofstream(d / "file", std::ios::binary) << std::string(size, 'x');
    return d / "file";
  };
  const std::vector<Case> cases = {
      {"a small file", [&](const fs::path& d) { return file(d, 10); }, true, ""},
      {"an empty file", [&](const fs::path& d) { return file(d, 0); }, true, ""},
      {"a file of exactly the cap", [&](const fs::path& d) { return file(d, 64); }, true, ""},
      {"a link to a file",
       [&](const fs::path& d) {
         fs::create_symlink(file(d, 10), d / "link");
         return d / "link";
       },
       true, ""},
      {"a file over the cap", [&](const fs::path& d) { return file(d, 65); }, false, "is larger than 64 bytes"},
      {"/dev/zero", [](const fs::path&) { return fs::path("/dev/zero"); }, false, "is a device"},
      {"/dev/urandom", [](const fs::path&) { return fs::path("/dev/urandom"); }, false, "is a device"},
      {"a link to /dev/zero",
       [](const fs::path& d) {
         fs::create_symlink("/dev/zero", d / "zero");
         return d / "zero";
       },
       false, "is a device"},
      {"a pipe nobody writes to",
       [](const fs::path& d) {
         // Opening a pipe for reading normally blocks until a writer comes, so a reader that
         // opened this one would hang the test. EXPECT is used since ASSERT cannot stand in a
         // lambda that returns a value.
         EXPECT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
         return d / "pipe";
       },
       false, "is a pipe"},
      {"a folder", [](const fs::path& d) { return d; }, false, "is a folder"},
      {"nothing", [](const fs::path& d) { return d / "missing"; }, false, "does not exist"},
      {"a dangling link",
       [](const fs::path& d) {
         fs::create_symlink(d / "gone", d / "dangling");
         return d / "dangling";
       },
       false, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const fs::path path = c.make(dir);
    // The marker text shows both outcomes: a refusal must leave it alone, and a successful read
    // must replace it, even with nothing for the empty file.
    std::string out = "before", why;
    EXPECT_EQ(Paths::ReadFile(path, out, 64, &why), c.reads) << why;
    if (c.reads) {
      // file_size follows links, so the link row is compared with the 10 bytes of its target.
      EXPECT_EQ(out, std::string(fs::file_size(path), 'x'));
    } else {
      EXPECT_EQ(out, "before") << "nothing is read on a refusal";
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST_F(ReadFileTest, TheCapIsSaidInMegabytes) {
  // One byte past the limit is the smallest size that must be refused.
  std::ofstream(dir / "big", std::ios::binary) << std::string(Paths::kTextFileLimit + 1, 'x');
  std::string out, why;
  EXPECT_FALSE(Paths::ReadFile(dir / "big", out, Paths::kTextFileLimit, &why));
  EXPECT_EQ(why, "is larger than 1 MB");
}

} // namespace
