// .NET's dictionary state as its stream shows it: the bucket primes (values taken from Mono's HashHelpers), growth,
// the version, the order that removals and inserts leave, the state deserialization restores, and the layout rule for
// classes of one name with different members.
#include "nrbf/Dictionary.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nrbf::Dictionary;

template <typename D> std::vector<std::string> Order(const D& d) {
  std::vector<std::string> keys;
  for (const auto& e : d) keys.push_back(e.key);
  return keys;
}

TEST(DotNetDictionary, PrimesAsMonosHashHelpers) {
  const std::pair<std::int32_t, std::int32_t> getPrime[] = {{0, 3},
                                                            {3, 3},
                                                            {4, 7},
                                                            {8, 11},
                                                            {100, 107},
                                                            {7199369, 7199369},
                                                            {7199370, 7199371},
                                                            {10000000, 10000019},
                                                            {20000000, 20000003}};
  for (auto [min, prime] : getPrime) EXPECT_EQ(nrbf::HashPrime(min), prime) << min;
  const std::pair<std::int32_t, std::int32_t> expand[] = {
      {3, 7}, {7, 17}, {7199369, 14398753}, {1100000000, nrbf::kMaxHashSize}};
  for (auto [old, grown] : expand) EXPECT_EQ(nrbf::ExpandPrime(old), grown) << old;
}

TEST(DotNetDictionary, BucketsGrowAsEntriesAreAdded) {
  // Entry count at which the bucket count changes, as Mono's dictionary grows.
  const std::pair<int, std::int32_t> steps[] = {{1, 3}, {4, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}};
  Dictionary<std::string, int> d;
  EXPECT_EQ(d.HashSize(), 0);
  int count = 0;
  for (auto [at, size] : steps) {
    while (count < at - 1) d.Set(std::to_string(count++), 0);
    EXPECT_NE(d.HashSize(), size) << "grew early, at " << count;
    d.Set(std::to_string(count++), 0);
    EXPECT_EQ(d.HashSize(), size) << count;
  }
  EXPECT_EQ(d.Version(), count);
}

TEST(DotNetDictionary, RemovalsLeaveHolesThatInsertsFillLastFreedFirst) {
  Dictionary<std::string, int> d;
  for (const char* k : {"a", "b", "c", "d", "e"}) d.Set(k, 1);
  d.Set("a", 2); // a replacement keeps its place and counts as a change
  EXPECT_TRUE(d.Remove("b"));
  EXPECT_TRUE(d.Remove("d"));
  EXPECT_FALSE(d.Remove("zz")); // no change, no version step
  EXPECT_EQ(d.Version(), 8);
  d.Set("f", 1); // takes d's place
  d.Set("g", 1); // takes b's place
  d.Set("h", 1); // the end
  EXPECT_EQ(Order(d), (std::vector<std::string>{"a", "g", "c", "f", "e", "h"}));
  EXPECT_EQ(d.Version(), 11);
  EXPECT_EQ(d.HashSize(), 7);
  EXPECT_EQ(*d.Find("a"), 2);
  EXPECT_EQ(d.Find("b"), nullptr);
}

TEST(DotNetDictionary, RestoreGivesWhatDeserializationGives) {
  Dictionary<std::string, int> d;
  // Buckets for the next table prime; the pairs in order; the version as stored.
  ASSERT_TRUE(d.Restore(42, 4, {{"x", 1}, {"y", 2}}));
  EXPECT_EQ(d.HashSize(), 7);
  EXPECT_EQ(d.Version(), 42);
  EXPECT_EQ(Order(d), (std::vector<std::string>{"x", "y"}));
  // More pairs than buckets grow the table as adding them would.
  ASSERT_TRUE(d.Restore(0, 3, {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}));
  EXPECT_EQ(d.HashSize(), 7);
  // What .NET refuses to deserialize.
  EXPECT_FALSE(d.Restore(1, 3, {{"x", 1}, {"x", 2}}));
  EXPECT_TRUE(d.empty());
  EXPECT_FALSE(d.Restore(1, -1, {}));
  EXPECT_FALSE(d.Restore(1, 0, {{"x", 1}}));
  EXPECT_TRUE(d.Restore(5, 0, {}));
  EXPECT_EQ(d.HashSize(), 0);
  EXPECT_EQ(d.Version(), 5);
}

} // namespace

namespace {

TEST(LayoutRecords, FirstLayoutOfANameIsTheOneReferredTo) {
  // As BinaryFormatter: objects of a class name refer to the first layout written under it when their members are
  // the same (even through another ClassInfo object); a layout of that name with other members is written in full
  // every time (a dictionary with its pairs after one without).
  using namespace nrbf;
  const TypeSpec i32 = TypeSpec::Of(PrimitiveType::Int32);
  ClassInfo holder{
      "Holder", "", {"a", "b", "c"}, {TypeSpec::System("Box"), TypeSpec::System("Box"), TypeSpec::System("Box")}};
  ClassInfo first{"Box", "", {"x"}, {i32}};
  ClassInfo wider{"Box", "", {"x", "y"}, {i32, i32}};
  ClassInfo sameAsFirst = first;
  // The layouts written in full for three boxes of these layouts.
  auto fullLayouts = [&](std::initializer_list<const ClassInfo*> boxes) {
    Graph g;
    g.root = g.AddClass(&holder);
    std::uint32_t i = 0;
    for (const ClassInfo* c : boxes) {
      const std::uint32_t box = g.AddClass(c);
      for (std::uint32_t m = 0; m < g.nodes[box].count; ++m) g.Member(box, m) = Value::Int32(1);
      g.Member(g.root, i++) = Value::Ref(box);
    }
    const std::string bytes = Write(g);
    const ReadResult back = Read(bytes);
    EXPECT_TRUE(back.graph.has_value() && Write(*back.graph) == bytes);
    // "Box" after its length byte: the holder's three member types, then each layout written in full.
    const std::string name = std::string(1, '\x03') + "Box";
    int named = 0;
    for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) ++named;
    return named - 3;
  };
  EXPECT_EQ(fullLayouts({&first, &wider, &wider}), 3);
  EXPECT_EQ(fullLayouts({&first, &sameAsFirst, &first}), 1);
  EXPECT_EQ(fullLayouts({&wider, &first, &wider}), 2);
}

} // namespace
