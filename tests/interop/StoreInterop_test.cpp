// Our keyed-store files against .NET's own: for each sample store, .NET writes it and we read the same store; we
// write it and get .NET's bytes; .NET reads our file back to the same store, dictionary versions and bucket counts
// included.
#include "engine/platform/Paths.h"
#include "game/core/SavedData.h"
#include "tests/interop/Peer.h"
#include "tests/interop/SampleStores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TempFolder {
  TempFolder() {
    char name[] = "/tmp/orbalune-store-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string operator/(const std::string& file) const { return (path / file).string(); }
  fs::path path;
};

int DotNet(const std::string& library, const std::string& command, const std::string& store, const std::string& file) {
  return peer::Run(
      {ORBALUNE_MONO, std::string(ORBALUNE_PEER_DIR) + "/store/" + library + ".exe", command, store, file});
}

// Which keys hold the record of an earlier key, as "key=earlier key".
std::string Sharing(const game::SavedData& s) {
  std::map<const game::SimpleData*, std::string> first;
  std::string out;
  for (const auto& e : s.file) {
    if (!e.value) continue;
    auto [it, inserted] = first.try_emplace(e.value.get(), e.key);
    if (!inserted) out += e.key + "=" + it->second + ",";
  }
  return out;
}

std::string Describe(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i);
}

struct Case {
  std::string store;
  std::string library;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.store << " (" << c.library << ")"; }

class StoreInterop : public ::testing::TestWithParam<Case> {};

TEST_P(StoreInterop, DotNetAndWeWriteAndReadTheSameFiles) {
  const Case& c = GetParam();
  TempFolder folder;
  const game::SavedData store = sample::Store(c.store);

  ASSERT_EQ(DotNet(c.library, "write", c.store, folder / "dotnet.bytes"), 0);
  std::string dotnet;
  ASSERT_TRUE(engine::Paths::ReadFile(folder / "dotnet.bytes", dotnet));

  std::string why;
  const std::optional<game::SavedData> read = game::SavedData::Read(dotnet, &why);
  ASSERT_TRUE(read.has_value()) << why;
  EXPECT_TRUE(*read == store);
  EXPECT_EQ(Sharing(*read), Sharing(store));

  const std::string ours = game::SavedData::Write(store, c.library);
  EXPECT_TRUE(ours == dotnet) << Describe(ours, dotnet);
  EXPECT_TRUE(game::SavedData::Write(*read, c.library) == dotnet);

  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "ours.bytes", ours));
  EXPECT_EQ(DotNet(c.library, "check", c.store, folder / "ours.bytes"), 0);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* name : sample::kStoreNames) cases.push_back({name, "Orbalune"});
  // Another library name: read as the same store, written under the name asked for.
  cases.push_back({"one", "Kelvane"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreInterop, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return param.param.store + "_" + param.param.library;
                         });

TEST(StoreInterop, PeerCheckTellsDifferentStoresApart) {
  TempFolder folder;
  // A store with the same keys and values but one more version step in a map is a different file to .NET.
  game::SavedData bumped = sample::Store("one");
  bumped.Load("hero")->Config("level", 3);
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "one.bytes", game::SavedData::Write(sample::Store("one"))));
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(folder / "bumped.bytes", game::SavedData::Write(bumped)));
  EXPECT_EQ(DotNet("Orbalune", "check", "one", folder / "one.bytes"), 0);
  EXPECT_EQ(DotNet("Orbalune", "check", "one", folder / "bumped.bytes"), 1);
  EXPECT_EQ(DotNet("Orbalune", "check", "shared", folder / "one.bytes"), 1);
}

} // namespace
