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

TEST(SaveFormat, ReadBeltsAreRecordsOfTheirOwnThatOutliveTheTree) {
  // The belts of a list are read into one block of records; each is still a record of its own, and one kept by the
  // live model stays whole after the tree that was read goes.
  const SolarData tree = sample::Tree("belts");
  std::optional<SolarData> read = SaveFormat::Read(SaveFormat::Write(tree));
  ASSERT_TRUE(read && read->asteroids && read->asteroids->size() == 1000u);
  auto& belts = *read->asteroids;
  EXPECT_NE(belts[0], belts[1]);
  const std::int32_t second = belts[1]->mass;
  belts[0]->mass = second + 17;
  EXPECT_EQ(belts[1]->mass, second) << "a change to one belt is seen in another";
  const std::shared_ptr<AsteroidData> kept = belts[999];
  const AsteroidData expected = *(*tree.asteroids)[999];
  read.reset();
  EXPECT_EQ(kept->radius, expected.radius);
  EXPECT_EQ(kept->mass, expected.mass);
  EXPECT_EQ(kept->index, expected.index);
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

// One rule for the library name written into saves (the game's settings and orbalune-save write share it): what
// .NET's type names carry without escaping and what the reader reads back. The names refused here are the ones that
// wrote slots nothing could read: '[' or ']' break the generic type names, and past 3,973 characters the longest
// type name passes the reader's 4,096-byte string cap.
TEST(SaveFormat, LibraryNamesFollowOneRuleAndEveryNameItTakesReadsBack) {
  struct Case {
    std::string name;
    bool taken;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"Orbalune", true, ""},
      {"Kel.vane-2_x", true, ""},
      {"_9", true, ""},
      {std::string(SaveFormat::kMaxLibraryName, 'a'), true, ""},
      {"", false, "empty"},
      {"a]b", false, "']'"},
      {"a[b", false, "'['"},
      {"a,b", false, "','"},
      {"a=b", false, "'='"},
      {"a b", false, "' '"},
      {"a\\b", false, "'\\'"},
      {"t\xc3\xa9", false, "byte 0xc3"},
      {".lead", false, "start with"},
      {"-lead", false, "start with"},
      {std::string(SaveFormat::kMaxLibraryName + 1, 'a'), false, "more than 251"},
      {std::string(3974, 'a'), false, "more than 251"},
  };
  const SolarData tree = sample::Tree("kinds");
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(SaveFormat::IsLibraryName(c.name, &why), c.taken) << c.name.substr(0, 20);
    if (c.taken) {
      std::string readWhy;
      EXPECT_TRUE(SaveFormat::Read(SaveFormat::Write(tree, c.name), &readWhy)) << c.name.substr(0, 20) << readWhy;
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << c.name.substr(0, 20) << ": " << why;
    }
  }
  // The faults the rule keeps out: such a file would not read back.
  for (const std::string& bad : {std::string("a]b"), std::string("a[b"), std::string(3974, 'a')})
    EXPECT_FALSE(SaveFormat::Read(SaveFormat::Write(tree, bad))) << bad.substr(0, 20);

  // A refused name is not taken: the one in use stays.
  const std::string before = SaveFormat::LibraryName();
  std::string why;
  EXPECT_FALSE(SaveFormat::SetLibraryName("a]b", &why));
  EXPECT_EQ(SaveFormat::LibraryName(), before);
  EXPECT_NE(why.find("']'"), std::string::npos) << why;
}

// A ring list or a belt list may hold null entries (adding a null ring does nothing, drawing a missing belt draws
// nothing): the slot reads, without them. What the model cannot form stays refused.
TEST(SaveFormat, NullRingsAndBeltsArePassedOverAndNullBodiesMoonsAndParametersRefused) {
  const std::string good = SaveFormat::Write(sample::Tree("kinds"));
  const std::optional<SolarData> original = SaveFormat::Read(good);
  ASSERT_TRUE(original);
  auto nullFirstItem = [](std::string_view list) {
    return [list](nrbf::Graph& g) { g.Member(g.Member(FirstOf(g, list), 0).node, 0) = nrbf::Value::Null(); };
  };
  struct Case {
    const char* name;
    std::function<void(nrbf::Graph&)> change;
    bool reads;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"null ring", nullFirstItem("List`1[[GameDefine+RingDetail"), true, ""},
      {"null belt", nullFirstItem("List`1[[GameDefine+AsteroidData"), true, ""},
      {"null body", nullFirstItem("List`1[[GameDefine+MainPlanetDetail"), false, "missing body"},
      {"null moon", nullFirstItem("List`1[[GameDefine+SubPlanetDetail"), false, "missing"},
      {"null orbit", [](nrbf::Graph& g) { g.Member(g.Member(g.root, 0).node, 0) = nrbf::Value::Null(); }, false,
       "missing"},
      {"null parameter", [](nrbf::Graph& g) { g.Member(FirstOf(g, "GameDefine+SunDetail"), 9) = nrbf::Value::Null(); },
       false, "missing"},
  };
  auto entries = [](const SolarData& t) {
    std::size_t rings = 0, belts = t.asteroids ? t.asteroids->size() : 0;
    for (const auto& bodies : t.orbitPlanets)
      for (const auto& body : bodies) {
        rings += body->rings ? body->rings->size() : 0;
        belts += body->asteroids ? body->asteroids->size() : 0;
      }
    return rings + belts;
  };
  for (const Case& c : cases) {
    nrbf::ReadResult r = nrbf::Read(good);
    ASSERT_TRUE(r.graph);
    c.change(*r.graph);
    std::string why;
    const std::optional<SolarData> read = SaveFormat::Read(nrbf::Write(*r.graph), &why);
    EXPECT_EQ(read.has_value(), c.reads) << c.name << ": " << why;
    if (!c.reads) {
      EXPECT_NE(why.find(c.message), std::string::npos) << c.name << ": " << why;
      continue;
    }
    if (!read) continue;
    // One entry fewer, no null left, and the tree writes a file that reads again.
    EXPECT_EQ(entries(*read) + 1, entries(*original)) << c.name;
    for (const auto& bodies : read->orbitPlanets)
      for (const auto& body : bodies) {
        if (body->rings) {
          for (const auto& ring : *body->rings) EXPECT_TRUE(ring) << c.name;
        }
        if (body->asteroids) {
          for (const auto& belt : *body->asteroids) EXPECT_TRUE(belt) << c.name;
        }
      }
    EXPECT_TRUE(SaveFormat::Read(SaveFormat::Write(*read))) << c.name;
  }
}

// A file larger than any save is refused before it is read.
TEST(SaveFormat, AFileBeyondTheSizeCapIsRefused) {
  std::string why;
  EXPECT_FALSE(SaveFormat::Read(std::string(SaveFormat::kMaxFileBytes + 1, '\0'), &why));
  EXPECT_NE(why.find("64 MB"), std::string::npos) << why;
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
