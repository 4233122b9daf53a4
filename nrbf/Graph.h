#pragma once
// The object graph of a .NET binary serialization stream ([MS-NRBF]), as the game's save files hold it: class
// instances with their class layout, arrays and strings, linked by references. The reader turns a stream into a
// Graph and the writer turns a Graph into the bytes .NET's BinaryFormatter would write for the same objects. Nothing
// here knows the game: the game maps its records to and from a Graph.
#include <cstdint>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace nrbf {

// Record kinds of the stream ([MS-NRBF] 2.1.2.1).
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member or an array element is typed ([MS-NRBF] 2.1.2.2).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Primitive value kinds ([MS-NRBF] 2.1.2.3). None marks "not a primitive".
enum class PrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// True for the primitive kinds this library reads and writes (all fixed-size ones; not Decimal, Null or String).
bool IsFixedSizePrimitive(PrimitiveType type);
// Bytes one value of a fixed-size primitive takes in the stream; 0 for the others.
int PrimitiveSize(PrimitiveType type);

// The declared type of a member or of an array's elements.
struct TypeSpec {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray only
  std::string className;                         // SystemClass and Class only
  std::string library;                           // Class only: the full library name

  static TypeSpec Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeSpec System(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static TypeSpec User(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  bool operator==(const TypeSpec&) const = default;
};

// The layout of a class: its full name, its library (empty for the system library, mscorlib) and its members in
// stream order. As BinaryFormatter does, the writer emits the first layout of a class name in full and refers to it
// from later objects of that name with the same members; a layout of that name with other members (a dictionary
// without its pairs, say) is written in full each time.
struct ClassInfo {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<TypeSpec> memberTypes;
};

// One member value or array element: null, a primitive (its bits, little-endian semantics) or a node of the graph.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Node };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  std::uint32_t node = 0;
  std::uint64_t bits = 0;

  static Value Null() { return {}; }
  static Value Ref(std::uint32_t node) { return {Kind::Node, PrimitiveType::None, node, 0}; }
  static Value Int32(std::int32_t v) {
    return {Kind::Primitive, PrimitiveType::Int32, 0, static_cast<std::uint32_t>(v)};
  }
  static Value Single(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b); // memcpy: the browser build's library has no bit_cast
    return {Kind::Primitive, PrimitiveType::Single, 0, b};
  }
  static Value OfPrimitive(PrimitiveType type, std::uint64_t bits) { return {Kind::Primitive, type, 0, bits}; }

  bool IsNull() const { return kind == Kind::Null; }
  bool IsNode() const { return kind == Kind::Node; }
  bool Is(PrimitiveType p) const { return kind == Kind::Primitive && primitive == p; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  float AsSingle() const {
    const auto b = static_cast<std::uint32_t>(bits);
    float v = 0.0f;
    std::memcpy(&v, &b, sizeof v);
    return v;
  }
};

// A class instance, an array or a string. A class node marked valueType is a .NET value type (a struct or an enum):
// it is written inline where it is used and never shared.
struct Node {
  enum class Kind : std::uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  bool valueType = false;
  const ClassInfo* cls = nullptr;        // Class
  const TypeSpec* elementType = nullptr; // Array
  std::uint32_t first = 0;               // Class and Array: first of its values; String: index into strings
  std::uint32_t count = 0;               // members or elements
  std::uint32_t offset = 0;              // where the reader found the node's record in the stream
};

// A whole stream's objects. Nodes refer to each other by index; the root is one of them.
class Graph {
public:
  // Class layouts and element types that nodes point to; both keep their addresses.
  std::deque<ClassInfo> classes;
  std::deque<TypeSpec> types;
  std::vector<Node> nodes;
  std::vector<Value> values;
  std::vector<std::string> strings;
  std::uint32_t root = 0;

  // Adds an instance of cls with all members null; fill them with Member().
  std::uint32_t AddClass(const ClassInfo* cls, bool valueType = false) {
    return Add(Node::Kind::Class, valueType, cls, nullptr, static_cast<std::uint32_t>(cls->memberNames.size()));
  }
  // Adds an array of count elements of elementType, all null.
  std::uint32_t AddArray(const TypeSpec* elementType, std::uint32_t count) {
    return Add(Node::Kind::Array, false, nullptr, elementType, count);
  }
  std::uint32_t AddString(std::string text);

  Value& Member(std::uint32_t node, std::uint32_t i) { return values[nodes[node].first + i]; }
  const Value& Member(std::uint32_t node, std::uint32_t i) const { return values[nodes[node].first + i]; }
  std::span<const Value> Values(std::uint32_t node) const {
    return {values.data() + nodes[node].first, nodes[node].count};
  }
  const std::string& String(std::uint32_t node) const { return strings[nodes[node].first]; }

private:
  std::uint32_t Add(Node::Kind kind, bool valueType, const ClassInfo* cls, const TypeSpec* elementType,
                    std::uint32_t count) {
    Node n;
    n.kind = kind;
    n.valueType = valueType;
    n.cls = cls;
    n.elementType = elementType;
    n.first = static_cast<std::uint32_t>(values.size());
    n.count = count;
    values.resize(values.size() + count, Value{});
    nodes.push_back(n);
    return static_cast<std::uint32_t>(nodes.size() - 1);
  }
};

} // namespace nrbf
