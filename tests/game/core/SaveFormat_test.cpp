// The save format beyond what the interop tests show: shared records stay shared, any library name reads, and every
// way a file can lie about the record graph is refused.
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "tests/interop/SampleTrees.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using namespace game;
using namespace game::GameDefine;

TEST(SaveFormat, SharedRecordsStayOneRecord) {
  const std::optional<SolarData> read = SaveFormat::Read(SaveFormat::Write(sample::Tree("shared")));
  ASSERT_TRUE(read);
  const auto& star = read->orbitPlanets[0][0];
  EXPECT_EQ(star, read->orbitPlanets[2][0]);
  EXPECT_NE(star, read->orbitPlanets[2][1]);
  EXPECT_EQ((*star->rings)[0], (*read->orbitPlanets[1][0]->rings)[0]);
  // A change through one place is seen through the other, as in the live model.
  star->parameter->mass = 4242;
  EXPECT_EQ(read->orbitPlanets[2][0]->parameter->mass, 4242);
}

TEST(SaveFormat, ReadsAnyLibraryNameAndWritesTheOneAsked) {
  const SolarData tree = sample::Tree("kinds");
  const std::string other = SaveFormat::Write(tree, "Some.Other-Game");
  EXPECT_NE(other.find("Some.Other-Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"), std::string::npos);
  const std::optional<SolarData> read = SaveFormat::Read(other);
  ASSERT_TRUE(read);
  EXPECT_EQ(SolarDataJson::Dump(*read), SolarDataJson::Dump(tree));

  const std::string before = SaveFormat::LibraryName();
  EXPECT_EQ(before, "Orbalune");
  SaveFormat::SetLibraryName("Renamed");
  EXPECT_EQ(SaveFormat::Write(tree), SaveFormat::Write(tree, "Renamed"));
  SaveFormat::SetLibraryName(before);
}

TEST(SaveFormat, AbsentAndEmptyListsStayApart) {
  const std::optional<SolarData> read = SaveFormat::Read(SaveFormat::Write(sample::Tree("nulls")));
  ASSERT_TRUE(read);
  const auto& sun = read->orbitPlanets[0][0];
  EXPECT_FALSE(sun->rings.has_value());
  ASSERT_TRUE(sun->subPlanets.has_value());
  EXPECT_TRUE(sun->subPlanets->empty());
  ASSERT_TRUE(read->asteroids.has_value());
  EXPECT_TRUE(read->asteroids->empty());
  EXPECT_FALSE(read->orbitPlanets[0][1]->asteroids.has_value());
}

// A file made from a good one by changing its graph; each must be refused.
struct Forgery {
  const char* name;
  std::function<void(nrbf::Graph&)> change;
  const char* message;
};

nrbf::ClassInfo* ClassNamed(nrbf::Graph& g, std::string_view name) {
  for (nrbf::ClassInfo& c : g.classes)
    if (c.name.find(name) != std::string::npos) return &c;
  return nullptr;
}
std::uint32_t FirstOf(nrbf::Graph& g, std::string_view name) {
  for (std::uint32_t i = 0; i < g.nodes.size(); ++i)
    if (g.nodes[i].cls && g.nodes[i].cls->name.find(name) != std::string::npos) return i;
  return 0;
}

TEST(SaveFormat, RefusesGraphsTheRecordsCannotForm) {
  const std::string good = SaveFormat::Write(sample::Tree("kinds"));
  const std::vector<Forgery> cases = {
      {"unknown class", [](nrbf::Graph& g) { ClassNamed(g, "GameDefine+RingDetail")->name = "GameDefine+Evil"; },
       "not a"},
      {"root of another class", [](nrbf::Graph& g) { g.root = FirstOf(g, "GameDefine+OrbitDetail"); },
       "root is not a SolarData"},
      {"member of another type",
       [](nrbf::Graph& g) {
         ClassNamed(g, "GameDefine+OrbitDetail")->memberTypes[2].primitive = nrbf::PrimitiveType::Int32;
       },
       "not a"},
      {"renamed member", [](nrbf::Graph& g) { ClassNamed(g, "GameDefine+GameParameter")->memberNames[1] = "hp"; },
       "not a GameDefine+GameParameter"},
      {"record class from the system library",
       [](nrbf::Graph& g) { ClassNamed(g, "GameDefine+OrbitDetail")->library.clear(); }, "not a"},
      {"list of another item type",
       [](nrbf::Graph& g) {
         ClassNamed(g, "List`1[[GameDefine+RingDetail")->name =
             "System.Collections.Generic.List`1[[System.Object, mscorlib]]";
       },
       "not a"},
      {"count beyond the backing array",
       [](nrbf::Graph& g) { g.Member(FirstOf(g, "List`1[[GameDefine+SubPlanetDetail"), 1) = nrbf::Value::Int32(9); },
       "outside its array"},
      {"negative count",
       [](nrbf::Graph& g) { g.Member(FirstOf(g, "List`1[[GameDefine+SubPlanetDetail"), 1) = nrbf::Value::Int32(-1); },
       "outside its array"},
      {"null orbit", [](nrbf::Graph& g) { g.Member(g.Member(g.root, 0).node, 1) = nrbf::Value::Null(); }, "missing"},
      {"null body list", [](nrbf::Graph& g) { g.Member(g.Member(g.root, 1).node, 1) = nrbf::Value::Null(); }, "not a"},
      {"null parameter", [](nrbf::Graph& g) { g.Member(FirstOf(g, "GameDefine+SunDetail"), 9) = nrbf::Value::Null(); },
       "missing"},
      {"orbits and body lists of different lengths", [](nrbf::Graph& g) { --g.nodes[g.Member(g.root, 1).node].count; },
       "differ in length"},
      {"a ring where a body belongs",
       [](nrbf::Graph& g) {
         const std::uint32_t items = g.Member(FirstOf(g, "List`1[[GameDefine+MainPlanetDetail"), 0).node;
         g.Member(items, 0) = nrbf::Value::Ref(FirstOf(g, "GameDefine+RingDetail"));
       },
       "not a body record"},
      {"a body where a ring belongs",
       [](nrbf::Graph& g) {
         const std::uint32_t items = g.Member(FirstOf(g, "List`1[[GameDefine+RingDetail"), 0).node;
         g.Member(items, 0) = nrbf::Value::Ref(FirstOf(g, "GameDefine+SunDetail"));
       },
       "not a GameDefine+RingDetail"},
      {"a list where its backing array belongs",
       [](nrbf::Graph& g) {
         const std::uint32_t list = FirstOf(g, "List`1[[GameDefine+RingDetail");
         g.Member(list, 0) = nrbf::Value::Ref(list);
       },
       "without its backing array"},
      {"axis that is not an Axis",
       [](nrbf::Graph& g) {
         g.Member(FirstOf(g, "GameDefine+OrbitDetail"), 3) = nrbf::Value::Ref(FirstOf(g, "GameDefine+PlanetColor"));
       },
       "member axis is not a"},
  };
  for (const Forgery& f : cases) {
    nrbf::ReadResult r = nrbf::Read(good);
    ASSERT_TRUE(r.graph);
    f.change(*r.graph);
    std::string why;
    EXPECT_FALSE(SaveFormat::Read(nrbf::Write(*r.graph), &why)) << f.name;
    EXPECT_NE(why.find(f.message), std::string::npos) << f.name << ": " << why;
  }
}

// Every prefix of a save file is refused, with the offset where reading stopped.
TEST(SaveFormat, EveryTruncationIsRefused) {
  const std::string good = SaveFormat::Write(sample::Tree("shared"));
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::string why;
    EXPECT_FALSE(SaveFormat::Read(std::string_view(good).substr(0, n), &why)) << "cut at " << n;
    EXPECT_NE(why.find("offset"), std::string::npos);
  }
}

// Thousands of copies of a save file with one bit flipped are refused cleanly or read to a tree that writes and
// reads again (a flipped float is still a float). Under the address and undefined-behaviour sanitizers this is where
// a crash or an overrun would show.
TEST(SaveFormat, BitFlippedFilesNeverCrash) {
  for (const char* name : {"kinds", "shared"}) {
    const std::string good = SaveFormat::Write(sample::Tree(name));
    std::mt19937 random(20240601);
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
      std::string bad = good;
      const std::size_t at = random() % bad.size();
      bad[at] = static_cast<char>(bad[at] ^ (1 << (random() % 8)));
      const std::optional<SolarData> read = SaveFormat::Read(bad);
      if (!read) {
        ++refused;
        continue;
      }
      const std::string written = SaveFormat::Write(*read);
      const std::optional<SolarData> again = SaveFormat::Read(written);
      ASSERT_TRUE(again) << name << " flip at " << at;
      EXPECT_TRUE(SaveFormat::Write(*again) == written) << name << " flip at " << at;
    }
    EXPECT_GT(refused, 300) << name;
  }
}

} // namespace
