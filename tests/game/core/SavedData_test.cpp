// The keyed store: its operations' rules, a round trip through a file, a damaged file loading as an empty store that
// is kept aside rather than overwritten, and hostile streams refused without a crash.
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/SaveFormat.h"
#include "game/core/SavedData.h"
#include "nrbf/Writer.h"
#include "tests/interop/SampleStores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using game::SavedData;
using game::SimpleData;

using Keys = std::vector<std::string>;

// Each case runs its steps on a fresh SimpleData, then the loop asks about key "k" through all the
// readers. A case that touches "j" as well shows that the answers for "k" do not pick up another
// key's value.
TEST(SimpleData, OperationRules) {
  struct Case {
    const char* what;
    std::function<void(SimpleData&)> steps;
    // Compared as whole vectors, so the order of the keys counts as well as their presence.
    Keys ints, texts;
    std::int32_t getInt; // GetInt("k")
    // nullopt stands both for an absent key and for a stored null text; `has` is what tells the
    // two apart.
    std::optional<std::string> getString;
    bool has;
  };
  const Case cases[] = {
      {"nothing stored", [](SimpleData&) {}, {}, {}, 0, std::nullopt, false},
      {"an integer replaced in place",
       [](SimpleData& d) {
         d.Config("k", 1);
         // "j" goes in between the two writes to "k" so that the order shows how the second write
         // worked: {"k", "j"} means the entry kept its place, while removing and adding it again
         // would give {"j", "k"}.
         d.Config("j", 5);
         d.Config("k", 2);
       },
       {"k", "j"},
       {},
       2,
       std::nullopt,
       true},
      {"a text replaced",
       [](SimpleData& d) {
         d.Config("k", std::string("a"));
         d.Config("k", std::string("b"));
       },
       {},
       {"k"},
       0,
       "b",
       true},
      {"one key in both maps",
       [](SimpleData& d) {
         d.Config("k", 7);
         d.Config("k", std::string("seven"));
       },
       {"k"},
       {"k"},
       7,
       "seven",
       true},
      {"delete takes the integer first",
       [](SimpleData& d) {
         d.Config("k", 7);
         d.Config("k", std::string("seven"));
         // Removes 7 and leaves the text under the same key, so GetInt falls back to 0 while
         // HasData is still true.
         d.Delete("k");
       },
       {},
       {"k"},
       0,
       "seven",
       true},
      {"a second delete takes the text",
       [](SimpleData& d) {
         d.Config("k", 7);
         d.Config("k", std::string("seven"));
         d.Delete("k");
         d.Delete("k");
       },
       {},
       {},
       0,
       std::nullopt,
       false},
      {"delete of an absent key changes nothing",
       [](SimpleData& d) {
         d.Config("j", 1);
         d.Delete("k");
       },
       {"j"},
       {},
       0,
       std::nullopt,
       false},
      {"an empty text is a text", [](SimpleData& d) { d.Config("k", std::string()); }, {}, {"k"}, 0, "", true},
      {"a null text from a .NET file reads as nothing but is there",
       [](SimpleData& d) { d.parameterS.Set("k", std::nullopt); },
       {},
       {"k"},
       0,
       std::nullopt,
       true},
  };
  for (const Case& c : cases) {
    SimpleData d;
    c.steps(d);
    EXPECT_EQ(d.AllIntKeys(), c.ints) << c.what;
    EXPECT_EQ(d.AllStringKeys(), c.texts) << c.what;
    EXPECT_EQ(d.GetInt("k"), c.getInt) << c.what;
    EXPECT_EQ(d.GetString("k"), c.getString) << c.what;
    EXPECT_EQ(d.HasData("k"), c.has) << c.what;
  }
}

// Follows one store through a series of changes, so each expectation depends on the steps before
// it; the final key order needs all of them.
TEST(SavedData, KeysRecordsAndOrder) {
  SavedData s;
  EXPECT_EQ(s.Load("a"), nullptr);
  auto a = std::make_shared<SimpleData>();
  s.Save("a", a);
  s.Save("b", std::make_shared<SimpleData>());
  s.Save("c", nullptr); // a key with no record, as .NET allows
  // Load gives the stored record itself: changes through it are the store's.
  s.Load("a")->Config("hp", 10);
  EXPECT_EQ(a->GetInt("hp"), 10);
  auto replacement = std::make_shared<SimpleData>();
  s.Save("a", replacement); // replaced in place
  // Compares shared_ptrs, so this holds only if the store hands back the very record it was given,
  // not an equal copy.
  EXPECT_EQ(s.Load("a"), replacement);
  EXPECT_TRUE(s.Haskey("c"));
  // Load gives null for a key without a record just as it does for an absent key; Haskey is the
  // way to tell them apart.
  EXPECT_EQ(s.Load("c"), nullptr);
  // Leaves a gap between "a" and "c". The next new key, "d", lands in that gap, which is why the
  // expected order is a, d, c and not a, c, d. Deleting "missing" must not disturb this.
  s.Delete("b");
  s.Delete("missing");
  EXPECT_FALSE(s.Haskey("b"));
  s.Save("d", nullptr); // fills b's place, as in .NET
  EXPECT_EQ(s.AllKey(), (Keys{"a", "d", "c"}));
}

// Gives each test a directory of its own. The root set through Paths is static state, so it has to
// be set before a test touches files and cleared after it.
class StoreFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/orbalune-store-XXXXXX";
    root_ = ::mkdtemp(name);
    engine::Paths::SetRoot(root_);
  }
  void TearDown() override {
    // Cleared before the directory is removed, so the root does not go on naming a directory that
    // is gone.
    engine::Paths::SetRoot({});
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, so trouble in the
    // cleanup does not fail the test.
    fs::remove_all(root_, ec);
  }
  // Must give the same path that SaveFile and LoadFile use for `name`, because the damaged file
  // test writes here directly and then loads by name.
  static fs::path File(const std::string& name) { return engine::Paths::PersistentDataPath() / (name + ".bytes"); }
  static std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(engine::Paths::PersistentDataPath()))
      names.push_back(e.path().filename().string());
    // A directory iterator gives entries in no specified order; sorting makes the list stable.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root_;
};

TEST_F(StoreFiles, RoundTripKeepsContentStateAndSharing) {
  for (const char* name : sample::kStoreNames) {
    const SavedData store = sample::Store(name);
    ASSERT_TRUE(store.SaveFile("Store")) << name;
    SavedData loaded;
    // A key that is in none of the saved content: if loading merged into the store instead of
    // replacing it, "stale" would survive and the comparison would fail.
    loaded.Save("stale", nullptr);
    ASSERT_TRUE(loaded.LoadFile("Store")) << name;
    EXPECT_TRUE(loaded == store) << name;
  }
  // One record under two keys comes back as one record.
  SavedData loaded;
  ASSERT_TRUE(sample::Store("shared").SaveFile("Shared"));
  ASSERT_TRUE(loaded.LoadFile("Shared"));
  // Pointer equality again: two separate records with the same content would not pass.
  EXPECT_EQ(loaded.Load("first"), loaded.Load("second"));
}

TEST_F(StoreFiles, MissingFileIsAnEmptyStoreWithoutAMessage) {
  engine::LogCapture log;
  // Starts filled, so the empty key list below shows that a failed load also clears what the store
  // held.
  SavedData s = sample::Store("one");
  EXPECT_FALSE(s.LoadFile("Nothing"));
  EXPECT_TRUE(s.AllKey().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreFiles, DamagedFileIsAnEmptyStoreAndIsKeptAsideBeforeTheNextSave) {
  // The damaged inputs fail at different depths: text that is no stream at all, the first half of
  // a good stream, and a complete stream whose root is something else.
  const std::string good = SavedData::Write(sample::Store("several"));
  const std::string damaged[] = {"not a store", good.substr(0, good.size() / 2),
                                 // a slot file: a good stream of other records
                                 game::SaveFormat::Write(game::SolarData{})};
  for (const std::string& bytes : damaged) {
    // Written around SaveFile so that exactly these bytes are on disk. It also overwrites the good
    // store that the previous round left there.
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(File("Store"), bytes));
    engine::LogCapture log;
    SavedData s = sample::Store("one");
    EXPECT_FALSE(s.LoadFile("Store"));
    EXPECT_TRUE(s.AllKey().empty());
    EXPECT_EQ(log.Count("Data format changed!"), 1);
    // The file is still there, and the next save keeps it aside instead of overwriting it.
    ASSERT_TRUE(sample::Store("one").SaveFile("Store"));
    std::string aside;
    int asideFiles = 0;
    for (const std::string& f : Files()) {
      // Whatever else is in the directory counts as the file kept aside, so the test does not
      // depend on how it is named.
      if (f == "Store.bytes") continue;
      ++asideFiles;
      ASSERT_TRUE(engine::Paths::ReadFile(engine::Paths::PersistentDataPath() / f, aside));
      // Removed so that the next round starts without it; otherwise the count there would be 2.
      fs::remove(engine::Paths::PersistentDataPath() / f);
    }
    EXPECT_EQ(asideFiles, 1);
    EXPECT_EQ(aside, bytes);
    ASSERT_TRUE(s.LoadFile("Store"));
    EXPECT_TRUE(s == sample::Store("one"));
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Streams that are well formed but not a store as .NET writes one. The fixture builds a store's graph by hand, with
// one thing wrong at a time.

struct HostileStore {
  enum Fault {
    kNone,
    kRepeatedKey,
    kNullKey,
    kOtherComparer,
    // The integer dictionaries hold one pair but state a bucket count of 0.
    kPairsWithoutBuckets,
    kNegativeBuckets,
    // The second record refers to the integer dictionary of the first instead of having its own.
    kSharedDictionary,
    kTextAsInteger,
    kRecordOfAnotherClass,
    // A small stream that grows when read: 1,100 pairs refer to one text of 65,000 characters,
    // which is 71.5 million characters for each of the two records.
    kTextRepeatedTooOften,
  };

  static std::string Bytes(Fault fault) {
    const std::string lib = "Orbalune, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const nrbf::TypeArgument text = nrbf::TypeArgument::String();
    nrbf::DictionaryLayout file(text, nrbf::TypeArgument::Class("SimpleData", lib));
    nrbf::DictionaryLayout ints(text, nrbf::TypeArgument::Int32());
    nrbf::DictionaryLayout texts(text, text);
    nrbf::ClassInfo saved{"SavedData", lib, {"file"}, {file.member}};
    nrbf::ClassInfo simple{"SimpleData",
                           lib,
                           {"dataFormatType", "dataKey", "parameterI", "parameterS"},
                           {nrbf::TypeSpec::Of(nrbf::PrimitiveType::Int32), text.member, ints.member, texts.member}};
    nrbf::ClassInfo other{"OtherData", lib, {"x"}, {nrbf::TypeSpec::Of(nrbf::PrimitiveType::Int32)}};
    nrbf::ClassInfo ordinal{"System.OrdinalComparer", "", {}, {}};
    const int textPairs = fault == kTextRepeatedTooOften ? 1100 : 2;

    nrbf::Graph g;
    g.root = g.AddClass(&saved);
    // One comparer node serves the outer dictionary and the inner ones, so kOtherComparer changes
    // it for all of them.
    const std::uint32_t comparer = g.AddClass(fault == kOtherComparer ? &ordinal : &file.comparer);
    std::vector<std::uint32_t> pairs;
    // `pairs` receives the nodes of the two pairs; the loop below fills in the key (member 0) and
    // the value (member 1) of each.
    const std::uint32_t dict = nrbf::AddDictionary(g, file, comparer, 2, fault == kNegativeBuckets ? -3 : 3, 2, pairs);
    g.Member(g.root, 0) = nrbf::Value::Ref(dict);
    std::uint32_t sharedInts = 0;
    for (int i = 0; i < 2; ++i) {
      const std::uint32_t key = g.AddString(fault == kRepeatedKey ? "same" : "key" + std::to_string(i));
      // Just the second key is null, so a reader has already met a valid pair before the fault.
      g.Member(pairs[i], 0) = fault == kNullKey && i == 1 ? nrbf::Value::Null() : nrbf::Value::Ref(key);
      if (fault == kRecordOfAnotherClass && i == 1) {
        const std::uint32_t o = g.AddClass(&other);
        g.Member(o, 0) = nrbf::Value::Int32(1);
        g.Member(pairs[i], 1) = nrbf::Value::Ref(o);
        continue;
      }
      const std::uint32_t record = g.AddClass(&simple);
      g.Member(pairs[i], 1) = nrbf::Value::Ref(record);
      // Members go by their position in `simple`: 0 is dataFormatType, 2 and 3 are the
      // dictionaries set at the end of the loop. Member 1, dataKey, stays as AddClass made it.
      g.Member(record, 0) = nrbf::Value::Int32(i);
      std::vector<std::uint32_t> intPairs, textPairNodes;
      std::uint32_t intDict = 0;
      if (fault == kSharedDictionary && i == 1) {
        // Relies on the first round having stored its dictionary here.
        intDict = sharedInts;
      } else {
        intDict = nrbf::AddDictionary(g, ints, comparer, 1, 3, 1, intPairs);
        if (fault == kPairsWithoutBuckets) g.Member(intDict, 2) = nrbf::Value::Int32(0);
        for (std::uint32_t p : intPairs) {
          g.Member(p, 0) = nrbf::Value::Ref(g.AddString("n"));
          g.Member(p, 1) = nrbf::Value::Int32(5);
        }
        sharedInts = intDict;
      }
      const std::uint32_t textDict = nrbf::AddDictionary(g, texts, comparer, textPairs, 3, textPairs, textPairNodes);
      // Three characters in the ordinary case, the "xxx" that the test reads back.
      const std::uint32_t big = g.AddString(std::string(fault == kTextRepeatedTooOften ? 65000 : 3, 'x'));
      for (std::size_t p = 0; p < textPairNodes.size(); ++p) {
        g.Member(textPairNodes[p], 0) = nrbf::Value::Ref(g.AddString("t" + std::to_string(p)));
        // Every pair refers to the same text node, so repeating it adds references and not
        // characters. With kTextAsInteger an integer sits where the layout declares a text.
        g.Member(textPairNodes[p], 1) = fault == kTextAsInteger ? nrbf::Value::Int32(3) : nrbf::Value::Ref(big);
      }
      g.Member(record, 2) = nrbf::Value::Ref(intDict);
      g.Member(record, 3) = nrbf::Value::Ref(textDict);
    }
    return nrbf::Write(g);
  }
};

TEST(SavedDataStream, RefusesWhatDotNetWouldNotWrite) {
  // The fixture without a fault is a store, so each refusal is the fault's.
  std::string why;
  const std::optional<SavedData> plain = SavedData::Read(HostileStore::Bytes(HostileStore::kNone), &why);
  ASSERT_TRUE(plain.has_value()) << why;
  EXPECT_EQ(plain->AllKey(), (Keys{"key0", "key1"}));
  EXPECT_EQ(plain->Load("key1")->GetString("t1"), "xxx");

  const std::pair<HostileStore::Fault, const char*> faults[] = {
      {HostileStore::kRepeatedKey, "repeated key"},           {HostileStore::kNullKey, "text that is not one"},
      {HostileStore::kOtherComparer, "default comparer"},     {HostileStore::kPairsWithoutBuckets, "does not fit"},
      {HostileStore::kNegativeBuckets, "does not fit"},       {HostileStore::kSharedDictionary, "shared"},
      {HostileStore::kTextAsInteger, "text that is not one"}, {HostileStore::kRecordOfAnotherClass, "not a SimpleData"},
      {HostileStore::kTextRepeatedTooOften, "beyond bounds"},
  };
  for (auto [fault, reason] : faults) {
    // Cleared so that a message left by the previous fault cannot satisfy the search below.
    why.clear();
    EXPECT_FALSE(SavedData::Read(HostileStore::Bytes(fault), &why).has_value()) << reason;
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

TEST(SavedDataStream, TruncationsAndBitFlipsNeverCrash) {
  const std::string good = SavedData::Write(sample::Store("deleted"));
  // Every proper prefix, the empty one included, must be refused: a store cut short anywhere never
  // reads as a smaller store.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(SavedData::Read(good.substr(0, n)).has_value()) << n;
  // The fixed seed gives the same flips on every run, so a failure can be repeated.
  std::mt19937 random(7);
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = good;
    bytes[random() % bytes.size()] ^= static_cast<char>(1u << (random() % 8));
    // A flip in a value reads as another store; anything else is refused. Either way, no crash.
    if (!SavedData::Read(bytes).has_value()) ++refused;
  }
  // Guards against a reader that accepts everything, which would pass the loop without testing a
  // refusal.
  EXPECT_GT(refused, 0);
}

} // namespace
