// The generic stream reader and writer: a graph survives writing and reading with every kind of value, and malformed
// or hostile streams fail with the place where reading stopped.
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace nrbf;

// A graph with what BinaryFormatter writes: primitives of every fixed size, a string met twice, an inline value
// type, a class layout used twice, an array of references with null runs of 1, 3 and 300, a primitive array.
struct Sample {
  Graph g;
  ClassInfo point{"Point",
                  "Lib, Version=0.0.0.0",
                  {"x", "y"},
                  {TypeSpec::Of(PrimitiveType::Single), TypeSpec::Of(PrimitiveType::Single)}};
  ClassInfo item{"Item",
                 "Lib, Version=0.0.0.0",
                 {"name", "at", "flag", "small", "wide", "count", "big"},
                 {TypeSpec{BinaryType::String, PrimitiveType::None, {}, {}},
                  TypeSpec::User("Point", "Lib, Version=0.0.0.0"), TypeSpec::Of(PrimitiveType::Boolean),
                  TypeSpec::Of(PrimitiveType::Int16), TypeSpec::Of(PrimitiveType::Double),
                  TypeSpec::Of(PrimitiveType::UInt32), TypeSpec::Of(PrimitiveType::Int64)}};
  ClassInfo root{"System.Root",
                 "",
                 {"items", "numbers"},
                 {TypeSpec::User("Item[]", "Lib, Version=0.0.0.0"),
                  TypeSpec{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}}}};
  TypeSpec itemType = TypeSpec::User("Item", "Lib, Version=0.0.0.0");
  TypeSpec intType = TypeSpec::Of(PrimitiveType::Int32);

  Sample() {
    g.root = g.AddClass(&root);
    const std::uint32_t items = g.AddArray(&itemType, 310);
    const std::uint32_t name = g.AddString("shared name");
    for (std::uint32_t slot : {0u, 2u, 6u, 309u}) {
      const std::uint32_t it = g.AddClass(&item);
      const std::uint32_t at = g.AddClass(&point, true);
      g.Member(at, 0) = Value::Single(static_cast<float>(slot));
      g.Member(at, 1) = Value::Single(-0.5f);
      g.Member(it, 0) = Value::Ref(name);
      g.Member(it, 1) = Value::Ref(at);
      g.Member(it, 2) = Value::OfPrimitive(PrimitiveType::Boolean, 1);
      g.Member(it, 3) = Value::OfPrimitive(PrimitiveType::Int16, 0xfffe);
      g.Member(it, 4) = Value::OfPrimitive(PrimitiveType::Double, 0x400921fb54442d18ull);
      g.Member(it, 5) = Value::OfPrimitive(PrimitiveType::UInt32, 0xdeadbeef);
      g.Member(it, 6) = Value::OfPrimitive(PrimitiveType::Int64, 0x8000000000000001ull);
      g.Member(items, slot) = Value::Ref(it);
    }
    const std::uint32_t numbers = g.AddArray(&intType, 3);
    for (std::uint32_t i = 0; i < 3; ++i) g.Member(numbers, i) = Value::Int32(static_cast<std::int32_t>(i) - 1);
    g.Member(g.root, 0) = Value::Ref(items);
    g.Member(g.root, 1) = Value::Ref(numbers);
  }
};

TEST(Stream, GraphSurvivesWritingAndReading) {
  Sample s;
  const std::string bytes = Write(s.g);
  ReadResult r = Read(bytes);
  ASSERT_TRUE(r.graph) << r.error.ToString();
  const Graph& g = *r.graph;
  EXPECT_EQ(Write(g), bytes);

  const Node& root = g.nodes[g.root];
  ASSERT_EQ(root.cls->name, "System.Root");
  EXPECT_TRUE(root.cls->library.empty());
  const Value& items = g.Member(g.root, 0);
  ASSERT_TRUE(items.IsNode());
  ASSERT_EQ(g.nodes[items.node].count, 310u);
  std::vector<std::uint32_t> set;
  std::uint32_t name = 0;
  for (std::uint32_t i = 0; i < 310; ++i) {
    const Value& v = g.Member(items.node, i);
    if (v.IsNull()) continue;
    set.push_back(i);
    const std::uint32_t it = v.node;
    EXPECT_EQ(g.nodes[it].cls->name, "Item");
    EXPECT_EQ(g.nodes[it].cls->library, "Lib, Version=0.0.0.0");
    // One string object, referred to by every item.
    if (name == 0) name = g.Member(it, 0).node;
    EXPECT_EQ(g.Member(it, 0).node, name);
    const std::uint32_t at = g.Member(it, 1).node;
    EXPECT_TRUE(g.nodes[at].valueType);
    EXPECT_EQ(g.Member(at, 0).AsSingle(), static_cast<float>(i));
    EXPECT_EQ(g.Member(it, 3).bits, 0xfffeu);
    EXPECT_EQ(g.Member(it, 4).bits, 0x400921fb54442d18ull);
    EXPECT_EQ(g.Member(it, 6).bits, 0x8000000000000001ull);
  }
  EXPECT_EQ(set, (std::vector<std::uint32_t>{0, 2, 6, 309}));
  EXPECT_EQ(g.String(name), "shared name");
  const Value& numbers = g.Member(g.root, 1);
  EXPECT_EQ(g.Member(numbers.node, 0).AsInt32(), -1);
  EXPECT_EQ(g.Member(numbers.node, 2).AsInt32(), 1);
}

// A stream of other layouts in the places of the sample's: a class of the system library whose first member is of
// any type (no type name) where the sample's root has a typed array, and a double where it has an int array.
struct Other {
  Graph g;
  ClassInfo root{"System.Other",
                 "",
                 {"any", "n"},
                 {TypeSpec{BinaryType::Object, PrimitiveType::None, {}, {}}, TypeSpec::Of(PrimitiveType::Double)}};
  Other() {
    g.root = g.AddClass(&root);
    g.Member(g.root, 0) = Value::Ref(g.AddString("any"));
    g.Member(g.root, 1) = Value::OfPrimitive(PrimitiveType::Double, 0x3ff0000000000000ull);
  }
};

// The layout of every class node, in node order, every field of it written out.
std::vector<std::string> Layouts(const Graph& g) {
  std::vector<std::string> out;
  for (const Node& n : g.nodes) {
    if (n.kind != Node::Kind::Class) continue;
    std::string d = n.cls->name + " / " + n.cls->library;
    for (std::size_t i = 0; i < n.cls->memberNames.size(); ++i) {
      const TypeSpec& t = n.cls->memberTypes[i];
      d += " | " + n.cls->memberNames[i] + " " + std::to_string(static_cast<int>(t.binaryType)) + " " +
           std::to_string(static_cast<int>(t.primitive)) + " " + t.className + " " + t.library;
    }
    out.push_back(d);
  }
  return out;
}

// A Reader and a Writer kept from stream to stream (as the game keeps them for its saves) read and write what fresh
// ones do, whatever the stream before held: layouts written over in place lose every field of the old one, a failed
// stream leaves nothing behind, and the writer's layout and library ids start again.
TEST(Stream, KeptReaderAndWriterDoWhatFreshOnesDo) {
  Sample sample;
  Other other;
  const std::string truncated = Write(sample.g).substr(0, 200);
  Reader reader;
  Writer writer;
  Graph kept;
  const Graph* streams[] = {&sample.g, &other.g, &sample.g, nullptr, &other.g, &sample.g}; // null: the cut stream
  for (const Graph* g : streams) {
    Error error;
    if (!g) {
      EXPECT_FALSE(reader.Read(truncated, {}, kept, error));
      continue;
    }
    const std::string fresh = Write(*g);
    std::string bytes;
    writer.Write(*g, bytes);
    ASSERT_EQ(bytes, fresh);
    ASSERT_TRUE(reader.Read(bytes, {}, kept, error)) << error.ToString();
    ReadResult once = Read(bytes);
    ASSERT_TRUE(once.graph);
    EXPECT_EQ(Layouts(kept), Layouts(*once.graph));
    EXPECT_EQ(kept.classes.size(), once.graph->classes.size());
    EXPECT_EQ(Write(kept), bytes);
  }
}

TEST(Stream, NullRunsUseTheShortestRecord) {
  Sample s;
  const std::string bytes = Write(s.g);
  // After item 0: one null (ObjectNull), after item 2: three (ObjectNullMultiple256 3), after item 6: 302
  // (ObjectNullMultiple 302).
  EXPECT_NE(bytes.find(std::string("\x0a\x09", 2)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x0d\x03\x09", 3)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x0e\x2e\x01\x00\x00\x09", 6)), std::string::npos);
}

// Little builder of hand-made streams.
struct Bytes {
  std::string s;
  Bytes& U8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  Bytes& Str(const std::string& t) {
    U8(static_cast<int>(t.size()));
    s += t;
    return *this;
  }
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id) { return U8(12).I32(id).Str("Lib"); }
  // ClassWithMembersAndTypes with one Int32 member "v".
  Bytes& IntClass(std::int32_t id, std::int32_t lib, std::int32_t v) {
    return U8(5).I32(id).Str("C").I32(1).Str("v").U8(0).U8(8).I32(lib).I32(v);
  }
  // ClassWithMembersAndTypes with one member "o" of type Object, followed by its value.
  Bytes& ObjClass(std::int32_t id, std::int32_t lib) { return U8(5).I32(id).Str("O").I32(1).Str("o").U8(2).I32(lib); }
  Bytes& End() { return U8(11); }
};

struct BadStream {
  const char* name;
  std::string bytes;
  const char* message;
  std::size_t offset;
};

std::string Nested(int depth) {
  Bytes b;
  b.Header().Library(2);
  for (int i = 0; i < depth; ++i) b.ObjClass(i == 0 ? 1 : -i - 2, 2);
  b.U8(10);
  return b.End().s;
}

TEST(Stream, MalformedStreamsFailWithTheirOffset) {
  const std::vector<BadStream> cases = {
      {"empty", "", "unexpected end", 0},
      {"no header", Bytes().U8(5).s, "no stream header", 0},
      {"version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).s, "unsupported stream version", 9},
      {"unknown record", Bytes().Header().U8(0x20).s, "unexpected record type 32", 17},
      {"method call", Bytes().Header().U8(21).s, "unexpected record type 21", 17},
      {"class without library", Bytes().Header().IntClass(1, 7, 0).End().s, "library 7 used before", 32},
      {"layout used before it appears", Bytes().Header().U8(1).I32(1).I32(5).End().s, "used before it appears", 17},
      {"object defined twice", Bytes().Header().Library(2).IntClass(1, 2, 0).IntClass(1, 2, 0).End().s, "defined twice",
       49},
      {"library defined twice", Bytes().Header().Library(2).Library(2).s, "library 2 defined twice", 27},
      {"reference to nothing", Bytes().Header().Library(2).ObjClass(1, 2).U8(9).I32(40).End().s,
       "object 40 which never appears", 44},
      {"root missing", Bytes().Header(3).Library(2).IntClass(1, 2, 0).End().s, "root object 3", 1},
      {"truncated member", Bytes().Header().Library(2).IntClass(1, 2, 0).s.substr(0, 48), "unexpected end", 45},
      {"trailing bytes", Bytes().Header().Library(2).IntClass(1, 2, 0).End().U8(0).s, "bytes after the end", 50},
      {"negative array length", Bytes().Header().U8(16).I32(1).I32(-1).End().s, "array length -1", 17},
      {"huge array length", Bytes().Header().U8(16).I32(1).I32(0x7fffffff).End().s, "array length", 17},
      {"primitive array past the end", Bytes().Header().U8(15).I32(1).I32(1000).U8(8).End().s, "longer than the stream",
       27},
      {"null run past the array", Bytes().Header().U8(16).I32(1).I32(3).U8(13).U8(4).End().s,
       "past the end of the array", 26},
      {"empty null run", Bytes().Header().U8(16).I32(1).I32(3).U8(13).U8(0).End().s, "empty run", 26},
      {"null run as a member", Bytes().Header().Library(2).ObjClass(1, 2).U8(13).U8(2).End().s, "run of nulls", 44},
      {"member count negative", Bytes().Header().Library(2).U8(5).I32(1).Str("C").I32(-4).s, "member count -4", 33},
      {"member count beyond the input", Bytes().Header().Library(2).U8(5).I32(1).Str("C").I32(1000).s,
       "member count 1000", 33},
      {"string longer than the input", Bytes().Header().U8(6).I32(1).U8(0x80 | 5).U8(1).s, "unexpected end", 24},
      {"string length of six groups", Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).s,
       "bad string length", 22},
      {"unknown member type kind", Bytes().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("v").U8(9).s,
       "unknown member type kind 9", 39},
      {"decimal member", Bytes().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("v").U8(0).U8(5).s,
       "unsupported primitive type 5", 40},
      {"object id 0", Bytes().Header().U8(6).I32(0).Str("x").End().s, "object id 0", 17},
      {"rectangular array", Bytes().Header().U8(7).I32(1).U8(2).I32(2).s, "unsupported array shape", 17},
      {"nested too deeply", Nested(80), "nested too deeply", 0},
  };
  for (const BadStream& c : cases) {
    ReadResult r = Read(c.bytes);
    EXPECT_FALSE(r.graph) << c.name;
    EXPECT_NE(r.error.message.find(c.message), std::string::npos) << c.name << ": " << r.error.ToString();
    if (c.offset != 0) {
      EXPECT_EQ(r.error.offset, c.offset) << c.name << ": " << r.error.ToString();
    }
  }
}

TEST(Stream, LimitsBoundWhatOneStreamMayHold) {
  Sample s;
  const std::string bytes = Write(s.g);
  Limits tight;
  tight.maxArrayLength = 309;
  EXPECT_NE(Read(bytes, tight).error.message.find("array length 310"), std::string::npos);
  tight = {};
  tight.maxValues = 100; // the 310 elements alone exceed it
  EXPECT_NE(Read(bytes, tight).error.message.find("too many values"), std::string::npos);
  tight = {};
  tight.maxStringBytes = 5;
  EXPECT_NE(Read(bytes, tight).error.message.find("too long"), std::string::npos);
  tight = {};
  tight.maxMembers = 6;
  EXPECT_NE(Read(bytes, tight).error.message.find("member count 7"), std::string::npos);
  EXPECT_TRUE(Read(Nested(60)).graph.has_value());
}

} // namespace
