// Our save files against .NET's own: for each sample tree, .NET writes it, we read it; we write it and get .NET's
// bytes; .NET reads our file back to the same tree.
#include "engine/platform/Paths.h"
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"
#include "tests/interop/Peer.h"
#include "tests/interop/SampleTrees.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class Folder {
public:
  Folder() {
    char name[] = "/tmp/orbalune-interop-XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string operator/(const std::string& file) const { return (path_ / file).string(); }

private:
  fs::path path_;
};

std::string Peer(const std::string& library) { return std::string(ORBALUNE_PEER_DIR) + "/" + library + ".exe"; }

int DotNet(const std::string& library, const std::string& command, const std::string& tree, const std::string& file) {
  return peer::Run({ORBALUNE_MONO, Peer(library), command, tree, file});
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(engine::Paths::ReadFile(path, bytes)) << path;
  return bytes;
}

// Where two byte strings first differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i);
}

struct Case {
  std::string tree;
  std::string library;
};

class SaveInterop : public ::testing::TestWithParam<Case> {};

TEST_P(SaveInterop, DotNetAndWeWriteAndReadTheSameFiles) {
  const Case& c = GetParam();
  Folder folder;
  const game::SolarData tree = sample::Tree(c.tree);

  ASSERT_EQ(DotNet(c.library, "write", c.tree, folder / "dotnet.bytes"), 0);
  const std::string dotnet = ReadBytes(folder / "dotnet.bytes");

  // .NET's file reads to the same tree, shared records included (the dump marks them).
  std::string why;
  const std::optional<game::SolarData> read = game::SaveFormat::Read(dotnet, &why);
  ASSERT_TRUE(read.has_value()) << why;
  EXPECT_EQ(game::SolarDataJson::Dump(*read), game::SolarDataJson::Dump(tree));

  // Our bytes are .NET's bytes, for the tree we built and for the tree we read.
  const std::string ours = game::SaveFormat::Write(tree, c.library);
  EXPECT_TRUE(ours == dotnet) << FirstDifference(ours, dotnet);
  EXPECT_TRUE(game::SaveFormat::Write(*read, c.library) == dotnet);

  // .NET reads our file back to its own tree, list capacities and versions included.
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "ours.bytes", ours));
  EXPECT_EQ(DotNet(c.library, "check", c.tree, folder / "ours.bytes"), 0);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* name : sample::kTreeNames) cases.push_back({name, "Orbalune"});
  for (const char* name : {"large", "big60", "belts"}) cases.push_back({name, "Orbalune"});
  // Another library name: read as the same records, written under the name asked for.
  cases.push_back({"kinds", "Kelvane"});
  cases.push_back({"shared", "Kelvane"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Trees, SaveInterop, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return param.param.tree + "_" + param.param.library;
                         });

// A library name with every kind of character the game's rule takes besides letters and digits ('.', '-', '_') is
// one .NET takes: its BinaryFormatter writes the file we write and reads ours back.
TEST(SaveInterop, ALibraryNameTheRuleTakesIsOneDotNetTakes) {
  const std::string library = "Kel.vane-2_x";
  ASSERT_TRUE(game::SaveFormat::IsLibraryName(library));
  Folder folder;
  for (const char* name : {"kinds", "shared"}) {
    ASSERT_EQ(DotNet(library, "write", name, folder / "dotnet.bytes"), 0) << name;
    const std::string ours = game::SaveFormat::Write(sample::Tree(name), library);
    EXPECT_TRUE(ours == ReadBytes(folder / "dotnet.bytes")) << name;
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "ours.bytes", ours));
    EXPECT_EQ(DotNet(library, "check", name, folder / "ours.bytes"), 0) << name;
  }
}

TEST(SaveInterop, PeerCheckTellsDifferentTreesApart) {
  // The check command is a real comparison: a different tree fails it.
  Folder folder;
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "kinds.bytes", game::SaveFormat::Write(sample::Tree("kinds"))));
  EXPECT_EQ(DotNet("Orbalune", "check", "kinds", folder / "kinds.bytes"), 0);
  EXPECT_EQ(DotNet("Orbalune", "check", "nulls", folder / "kinds.bytes"), 1);
}

TEST(SaveTool, DumpThenWriteGivesTheSameBytes) {
  Folder folder;
  for (const char* name : {"kinds", "shared", "nulls", "badtype"}) {
    ASSERT_EQ(DotNet("Orbalune", "write", name, folder / "in.bytes"), 0);
    std::string json;
    ASSERT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "dump", folder / "in.bytes"}, &json), 0) << name;
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "tree.json", json));
    ASSERT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "write", folder / "tree.json", folder / "out.bytes"}), 0) << name;
    EXPECT_TRUE(ReadBytes(folder / "in.bytes") == ReadBytes(folder / "out.bytes")) << name;
  }
  // --library names the library in the file .NET reads.
  ASSERT_EQ(DotNet("Kelvane", "write", "shared", folder / "k.bytes"), 0);
  std::string json;
  ASSERT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "dump", folder / "k.bytes"}, &json), 0);
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "k.json", json));
  ASSERT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "write", folder / "k.json", folder / "k2.bytes", "--library", "Kelvane"}),
            0);
  EXPECT_TRUE(ReadBytes(folder / "k.bytes") == ReadBytes(folder / "k2.bytes"));
}

TEST(SaveTool, FailsWithExitCodeOneOnFilesItCannotUse) {
  Folder folder;
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "junk.bytes", "not a save file"));
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "bad.json", R"({"$type": "SolarData", "orbits": 3})"));
  std::string out;
  EXPECT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "dump", folder / "junk.bytes"}, &out), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "dump", folder / "missing.bytes"}), 1);
  EXPECT_EQ(peer::Run({ORBALUNE_SAVE_TOOL, "write", folder / "bad.json", folder / "out.bytes"}), 1);
  EXPECT_FALSE(fs::exists(folder / "out.bytes"));
}

} // namespace
