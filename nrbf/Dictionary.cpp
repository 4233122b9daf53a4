/*
 * Maps .NET dictionaries to and from graph nodes and computes their bucket counts. A
 * DictionaryLayout built from two TypeArguments fixes the class names, members and types;
 * AddDictionary makes nodes of that shape and ReadDictionary accepts only nodes that match it.
 * Both hand back the pair nodes, whose members the caller fills or checks. Added nodes point into
 * the layout, so it must outlive the graph and stay at its address.
 */
#include "nrbf/Dictionary.h"

#include <fmt/format.h>

#include <limits>

namespace nrbf {
namespace {

// Must stay in ascending order, since HashPrime takes the first entry that is large enough.
constexpr std::int32_t kPrimes[] = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

constexpr std::int32_t kHashPrime = 101;

bool IsPrime(std::int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // The 64-bit divisor keeps its square from overflowing for candidates near the int32 limit.
  for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

// SameLayout compares type names as plain text, so changing a character here makes ReadDictionary
// reject streams that it now accepts.
constexpr const char* kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Each argument gets its own brackets because qualified names contain commas themselves: arguments
// A and B give name[[A],[B]].
std::string Generic(std::string_view name, std::initializer_list<const TypeArgument*> arguments) {
  std::string out = fmt::format("System.Collections.Generic.{}[", name);
  bool first = true;
  for (const TypeArgument* a : arguments) {
    out += first ? "[" : ",[";
    out += a->qualifiedName;
    out += "]";
    first = false;
  }
  out += "]";
  return out;
}

} // namespace

std::int32_t HashPrime(std::int32_t min) {
  for (std::int32_t p : kPrimes)
    if (p >= min) return p;
  // min | 1 is the first odd number not below min, and the step of 2 skips the even candidates.
  for (std::int32_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2)
    if (IsPrime(i) && (i - 1) % kHashPrime != 0) return i;
  return min;
}

// Doubles in 64 bits because twice a size of 2^30 or more does not fit int32. From 7 it asks for
// 14 and gets 17; a size below kMaxHashSize whose double passes it gets kMaxHashSize.
std::int32_t ExpandPrime(std::int32_t oldSize) {
  const std::int64_t newSize = 2 * static_cast<std::int64_t>(oldSize);
  if (newSize > kMaxHashSize && kMaxHashSize > oldSize) return kMaxHashSize;
  return HashPrime(static_cast<std::int32_t>(newSize));
}

TypeArgument TypeArgument::String() {
  return {fmt::format("System.String, {}", kMscorlib), TypeSpec{BinaryType::String, PrimitiveType::None, {}, {}}};
}

TypeArgument TypeArgument::Int32() {
  return {fmt::format("System.Int32, {}", kMscorlib), TypeSpec::Of(PrimitiveType::Int32)};
}

TypeArgument TypeArgument::Class(const std::string& name, const std::string& library) {
  return {fmt::format("{}, {}", name, library), TypeSpec::User(name, library)};
}

DictionaryLayout::DictionaryLayout(const TypeArgument& key, const TypeArgument& value) {
  const std::string name = Generic("Dictionary`2", {&key, &value});
  comparer.name = Generic("GenericEqualityComparer`1", {&key});
  pair.name = Generic("KeyValuePair`2", {&key, &value});
  pair.memberNames = {"key", "value"};
  pair.memberTypes = {key.member, value.member};
  pairElement = TypeSpec::System(pair.name);
  member = TypeSpec::System(name);
  withoutPairs.name = name;
  withoutPairs.memberNames = {"Version", "Comparer", "HashSize"};
  withoutPairs.memberTypes = {TypeSpec::Of(PrimitiveType::Int32), TypeSpec::System(comparer.name),
                              TypeSpec::Of(PrimitiveType::Int32)};
  // Copied only once withoutPairs is filled, so indices 0 to 2 mean the same in both forms and
  // KeyValuePairs is index 3.
  withPairs = withoutPairs;
  withPairs.memberNames.push_back("KeyValuePairs");
  withPairs.memberTypes.push_back(TypeSpec::System(pair.name + "[]"));
}

std::uint32_t AddDictionary(Graph& graph, const DictionaryLayout& layout, std::uint32_t comparer, std::int32_t version,
                            std::int32_t hashSize, std::uint32_t count, std::vector<std::uint32_t>& pairs) {
  // The bucket count decides, not count: a dictionary emptied by removals still has buckets and
  // gets an array of zero pairs.
  const bool withPairs = hashSize != 0;
  const std::uint32_t n = graph.AddClass(withPairs ? &layout.withPairs : &layout.withoutPairs);
  graph.Member(n, 0) = Value::Int32(version);
  graph.Member(n, 1) = Value::Ref(comparer);
  graph.Member(n, 2) = Value::Int32(hashSize);
  if (!withPairs) return n;
  const std::uint32_t array = graph.AddArray(&layout.pairElement, count);
  graph.Member(n, 3) = Value::Ref(array);
  for (std::uint32_t i = 0; i < count; ++i) {
    // AddClass can reallocate the graph's values, so the pair is made before Member takes a
    // reference into them.
    const std::uint32_t pair = graph.AddClass(&layout.pair, true);
    graph.Member(array, i) = Value::Ref(pair);
    pairs.push_back(pair);
  }
  return n;
}

// Compares contents, not addresses, so a ClassInfo held by the graph can match one built by
// DictionaryLayout.
bool SameLayout(const ClassInfo& a, const ClassInfo& b) {
  return a.name == b.name && a.library == b.library && a.memberNames == b.memberNames && a.memberTypes == b.memberTypes;
}

bool ReadDictionary(const Graph& graph, std::uint32_t node, const DictionaryLayout& layout, DictionaryNode& out,
                    std::string& error) {
  const Node& n = graph.nodes[node];
  auto fail = [&](std::uint32_t at, std::string_view what) {
    error = fmt::format("offset {}: {}", graph.nodes[at].offset, what);
    return false;
  };
  if (n.kind != Node::Kind::Class || n.valueType) return fail(node, "not a dictionary");
  const bool withPairs = SameLayout(*n.cls, layout.withPairs);
  if (!withPairs && !SameLayout(*n.cls, layout.withoutPairs))
    return fail(node, fmt::format("not a {}", layout.withPairs.name));
  out.version = graph.Member(node, 0).AsInt32();
  out.hashSize = graph.Member(node, 2).AsInt32();
  const Value& comparer = graph.Member(node, 1);
  if (!comparer.IsNode() || graph.nodes[comparer.node].kind != Node::Kind::Class ||
      graph.nodes[comparer.node].valueType || !SameLayout(*graph.nodes[comparer.node].cls, layout.comparer))
    return fail(node, "dictionary without the default comparer of its key type");
  out.comparer = comparer.node;
  out.pairs.clear();
  // The last test rejects both mismatches: 3 buckets without KeyValuePairs gives false == false,
  // and 0 buckets with it gives true == true.
  if (out.hashSize < 0 || out.hashSize > kMaxHashSize || (out.hashSize == 0) == withPairs)
    return fail(node, fmt::format("dictionary bucket count {} does not fit its form", out.hashSize));
  if (!withPairs) return true;
  const Value& array = graph.Member(node, 3);
  if (!array.IsNode() || graph.nodes[array.node].kind != Node::Kind::Array ||
      !(*graph.nodes[array.node].elementType == layout.pairElement))
    return fail(node, "dictionary without its array of pairs");
  out.array = array.node;
  out.pairs.reserve(graph.nodes[array.node].count);
  for (const Value& v : graph.Values(array.node)) {
    // A null item has no node of its own, so the error gives the array's offset.
    if (!v.IsNode() || graph.nodes[v.node].kind != Node::Kind::Class || !graph.nodes[v.node].valueType ||
        !SameLayout(*graph.nodes[v.node].cls, layout.pair))
      return fail(array.node, fmt::format("an item of the pairs is not a {}", layout.pair.name));
    out.pairs.push_back(v.node);
  }
  return true;
}

} // namespace nrbf
