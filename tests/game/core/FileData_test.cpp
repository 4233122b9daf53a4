// Save slots on disk: names, loading and deleting, unreadable files kept aside, presets, and a save cut short at any
// point leaving the old slot or the new one.
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/FileData.h"
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"
#include "game/model/SolarLoader.h"
#include "tests/interop/SampleTrees.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace game;

class SlotFiles : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/orbalune-slots-XXXXXX";
    root_ = ::mkdtemp(name);
    engine::Paths::SetRoot(root_);
  }
  void TearDown() override {
    FileData::SetSaveStepHook({});
    engine::Paths::SetRoot({});
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Slot(int index) const {
    return engine::Paths::PersistentDataPath() / (SolarLoader::FileName(index) + ".bytes");
  }
  static void Put(const fs::path& path, std::string_view bytes) {
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(path, bytes));
  }
  static std::string Get(const fs::path& path) {
    std::string s;
    engine::Paths::ReadFile(path, s);
    return s;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(engine::Paths::PersistentDataPath()))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root_;
};

TEST(SolarLoaderNames, SlotNamesHaveAtLeastTwoDigits) {
  const std::vector<std::pair<int, const char*>> cases = {{0, "Solar-00"},  {3, "Solar-03"},  {9, "Solar-09"},
                                                          {12, "Solar-12"}, {99, "Solar-99"}, {125, "Solar-125"},
                                                          {-1, "Solar--01"}};
  for (const auto& [index, name] : cases) EXPECT_EQ(SolarLoader::FileName(index), name);
  EXPECT_EQ(SolarLoader::DisplayFileName(3), "Solar 03");
  EXPECT_EQ(SolarLoader::DisplayFileName(125, "太陽系"), "太陽系 125");
}

TEST_F(SlotFiles, SavedSlotLoadsAndDeletes) {
  const SolarData tree = sample::Tree("kinds");
  EXPECT_FALSE(FileData::IsFileExist("Solar-04"));
  ASSERT_TRUE(FileData::Save("Solar-04", tree));
  EXPECT_TRUE(FileData::IsFileExist("Solar-04"));
  EXPECT_EQ(FileData::DocumentPath("Solar-04.bytes"), Slot(4));
  EXPECT_EQ(Get(Slot(4)), SaveFormat::Write(tree));
  const std::optional<SolarData> loaded = SolarLoader::Load(4);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(SolarDataJson::Dump(*loaded), SolarDataJson::Dump(tree));

  SolarLoader::Delete(4);
  EXPECT_FALSE(FileData::IsFileExist("Solar-04"));
  SolarLoader::Delete(4); // no file: nothing happens
  EXPECT_TRUE(Files().empty());
}

TEST_F(SlotFiles, MissingSlotLoadsAsNothingWithoutAMessage) {
  engine::LogCapture log;
  EXPECT_FALSE(SolarLoader::Load(7));
  EXPECT_FALSE(FileData::Load<SolarData>("Solar-07"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SlotFiles, UnreadableSlotIsEmptyAndKeptAsideBeforeTheNextSave) {
  const std::string foreign = SaveFormat::Write(sample::Tree("kinds")).substr(0, 300); // a damaged file
  Put(Slot(3), foreign);
  {
    engine::LogCapture log;
    EXPECT_FALSE(SolarLoader::Load(3));
    EXPECT_EQ(log.Count("Data format changed!"), 1);
  }
  // The slot stays on disk, untouched, until the slot is saved again.
  EXPECT_EQ(Get(Slot(3)), foreign);
  const SolarData tree = sample::Tree("starter");
  ASSERT_TRUE(FileData::Save("Solar-03", tree));
  EXPECT_EQ(Files(), (std::vector<std::string>{"Solar-03.bytes", "Solar-03.bytes.bad-1"}));
  EXPECT_EQ(Get(Slot(3).string() + ".bad-1"), foreign);
  EXPECT_TRUE(SolarLoader::Load(3));
  // A readable slot is simply replaced.
  ASSERT_TRUE(FileData::Save("Solar-03", sample::Tree("kinds")));
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(SlotFiles, SlotThatCannotBeOpenedLogsLoadError) {
  fs::create_directories(Slot(5)); // a folder where the file should be
  engine::LogCapture log;
  EXPECT_FALSE(SolarLoader::Load(5));
  EXPECT_EQ(log.Count("Load Data Error! Reset saved data"), 1);
}

// A slot that is not a file (a link to a device, a pipe, a folder) loads as nothing and never blocks or runs out of
// memory; the save at quit keeps it aside, renamed and never opened, and writes the slot.
TEST_F(SlotFiles, ASlotThatIsNoFileLoadsAsNothingAndTheSaveKeepsItAside) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
      {"a link to /dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }, "is a device"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a pipe"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
  };
  int index = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path slot = Slot(++index);
    c.make(slot);
    {
      engine::LogCapture log;
      EXPECT_FALSE(SolarLoader::Load(index));
      ASSERT_EQ(log.Count("Load Data Error! Reset saved data"), 1);
      EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
    }
    const SolarData tree = sample::Tree("starter");
    ASSERT_TRUE(FileData::Save(SolarLoader::FileName(index), tree));
    EXPECT_TRUE(SolarLoader::Load(index));
    const fs::path aside = slot.string() + ".bad-1";
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "kept aside as it was";
  }
  EXPECT_TRUE(fs::exists("/dev/zero")) << "a link is renamed, never what it points at";
}

// A save whose file would not read back (here a tree past the reader's array bound) never replaces the slot: the old
// file stays byte for byte, and the log says why.
TEST_F(SlotFiles, ASaveThatWouldNotReadBackLeavesTheOldSlot) {
  ASSERT_TRUE(FileData::Save("Solar-04", sample::Tree("kinds")));
  const std::string before = Get(Slot(4));
  SolarData huge(static_cast<int>(SaveFormat::kMaxItems) + 1);
  for (auto& orbit : huge.orbits) orbit = std::make_shared<GameDefine::OrbitDetail>();
  engine::LogCapture log;
  EXPECT_FALSE(FileData::Save("Solar-04", huge));
  EXPECT_EQ(log.Count("would not read back"), 1);
  EXPECT_EQ(Get(Slot(4)), before);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Solar-04.bytes"}));
}

TEST_F(SlotFiles, PresetsReadFromThePackagedResources) {
  FileData::SetResourcePath(root_ / "resources");
  EXPECT_FALSE(SolarData::LoadResources("Twin"));
  ASSERT_TRUE(SolarData::SaveResources("Twin", sample::Tree("shared")));
  EXPECT_TRUE(fs::exists(root_ / "resources" / "Data" / "SolarData" / "Twin.bytes"));
  const std::optional<SolarData> preset = SolarData::LoadResources("Twin");
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->orbitPlanets[0][0], preset->orbitPlanets[2][0]);
  Put(root_ / "resources" / "Data" / "SolarData" / "Broken.bytes", "junk");
  engine::LogCapture log;
  EXPECT_FALSE(SolarData::LoadResources("Broken"));
  EXPECT_EQ(log.Count("Data format changed!"), 1);
  FileData::SetResourcePath("assets/Resources");
}

// Runs a save in a child process that dies part way: at a step of the save, or when the file being written reaches
// `bytes` bytes (the kernel stops a process that writes past its file size limit).
int SaveAndDie(const SolarData& tree, std::optional<FileData::SaveStep> dieAt, long bytes) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (dieAt)
      FileData::SetSaveStepHook([step = *dieAt](FileData::SaveStep s) {
        if (s == step) ::_exit(3);
      });
    if (bytes >= 0) {
      rlimit none{0, 0};
      ::setrlimit(RLIMIT_CORE, &none);
      rlimit size{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
      ::setrlimit(RLIMIT_FSIZE, &size);
    }
    FileData::Save("Solar-01", tree);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST_F(SlotFiles, SaveCutShortLeavesTheOldSlotOrTheNewOne) {
  const SolarData before = sample::Tree("kinds"), after = sample::Tree("large");
  const std::string oldDump = SolarDataJson::Dump(before), newDump = SolarDataJson::Dump(after);
  const long newSize = static_cast<long>(SaveFormat::Write(after).size());
  auto check = [&](const std::string& what, bool mustBeOld) {
    const std::optional<SolarData> slot = SolarLoader::Load(1);
    ASSERT_TRUE(slot) << what;
    const std::string dump = SolarDataJson::Dump(*slot);
    if (mustBeOld) {
      EXPECT_EQ(dump, oldDump) << what;
    } else {
      EXPECT_TRUE(dump == oldDump || dump == newDump) << what;
    }
  };
  for (FileData::SaveStep step : {FileData::SaveStep::CheckOld, FileData::SaveStep::Write}) {
    ASSERT_TRUE(FileData::Save("Solar-01", before));
    const int status = SaveAndDie(after, step, -1);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    check("died at step " + std::to_string(static_cast<int>(step)), true);
  }
  // Dying while the new file is written, at a spread of points from the first byte to the last.
  for (long bytes = 0; bytes < newSize; bytes += 997) {
    ASSERT_TRUE(FileData::Save("Solar-01", before));
    const int status = SaveAndDie(after, std::nullopt, bytes);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << bytes;
    check("died after " + std::to_string(bytes) + " bytes", true);
  }
  // Dying once the file is in place: the new slot.
  ASSERT_TRUE(FileData::Save("Solar-01", before));
  const int status = SaveAndDie(after, FileData::SaveStep::Done, -1);
  ASSERT_TRUE(WIFEXITED(status));
  check("died after the save", false);
  EXPECT_EQ(SolarDataJson::Dump(*SolarLoader::Load(1)), newDump);
}

TEST_F(SlotFiles, SaveCutShortWhileKeepingADamagedSlotAsideLosesNothing) {
  Put(Slot(1), "damaged");
  const int status = SaveAndDie(sample::Tree("kinds"), FileData::SaveStep::Write, -1);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  // The damaged file is aside; the slot is empty, as it was for the game.
  EXPECT_FALSE(SolarLoader::Load(1));
  EXPECT_EQ(Get(Slot(1).string() + ".bad-1"), "damaged");
}

} // namespace
