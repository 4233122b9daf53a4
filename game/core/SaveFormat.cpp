#include "game/core/SaveFormat.h"

#include "game/core/RecordSchema.h"
#include "game/core/SaveStream.h"
#include "nrbf/AddressMap.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace game {
namespace {

using namespace GameDefine;
using nrbf::ClassInfo;
using nrbf::PrimitiveType;
using nrbf::TypeSpec;
using nrbf::Value;

// Stands for "the library" inside generic type names of the expected layouts the reader compares against.
constexpr char kAnyLibrary = '\x01';

std::mutex settingsMutex;
std::string libraryName = "Orbalune";

// ---------------------------------------------------------------------------------------------------------------
// The classes of the save graph, and how each C++ member type is saved.

template <typename... T> struct Types {};
template <typename... A, typename... B> constexpr Types<A..., B...> operator+(Types<A...>, Types<B...>) { return {}; }
template <typename Tuple> struct KindRecords;
template <typename... K> struct KindRecords<std::tuple<BodyKind<K>...>> { using type = Types<K...>; };

// Every class a save holds: the records and the values they keep inside them, the body kinds, and the generic
// lists. (A field of a type missing here does not compile.)
using Classes = decltype(Types<SolarData, OrbitDetail, GameParameter, RingDetail, SubPlanetDetail, AsteroidData, Axis,
                               PlanetColor, PlanetType, MainPlanetDetail>{} +
                         typename KindRecords<std::remove_const_t<decltype(kBodyKinds)>>::type{} +
                         Types<List<MainPlanetDetail>, List<RingDetail>, List<SubPlanetDetail>, List<AsteroidData>>{});

template <typename T, typename... U> constexpr int IndexIn(Types<U...>) {
  int i = 0, found = -1;
  ((found = (found < 0 && std::is_same_v<T, U>) ? i : found, ++i), ...);
  return found;
}
template <typename... U> constexpr int CountOf(Types<U...>) { return sizeof...(U); }

// The index of class T among Classes.
template <typename T> constexpr int ClassIndex() {
  constexpr int i = IndexIn<T>(Classes{});
  static_assert(i >= 0, "a class the save graph holds is missing from Classes");
  return i;
}
template <typename T> constexpr int kClass = ClassIndex<T>();
constexpr int kClassCount = CountOf(Classes{});

template <typename T> struct IsList : std::false_type {};
template <typename T> struct IsList<List<T>> : std::true_type { using Item = T; };
template <typename T> struct IsShared : std::false_type {};
template <typename T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <typename T> struct IsOptionalList : std::false_type {};
template <typename T> struct IsOptionalList<std::optional<List<T>>> : std::true_type {};

// The class an array item or a list item of type E is: the record a shared_ptr refers to, or the list itself.
template <typename E> struct ItemClass;
template <typename T> struct ItemClass<std::shared_ptr<T>> { using type = T; };
template <typename T> struct ItemClass<List<T>> { using type = List<T>; };

// Every class layout of the save graph for one library name.
struct Layouts {
  ClassInfo cls[kClassCount];
  // Each class as the declared type of a member or of array items: a record class, or a generic list.
  TypeSpec element[kClassCount];

  template <typename T> const ClassInfo& Class() const { return cls[kClass<T>]; }
  template <typename T> const TypeSpec& Element() const { return element[kClass<T>]; }

  explicit Layouts(const std::string& lib) {
    Each([&](auto t) { element[kClass<typename decltype(t)::type>] = ElementOf<typename decltype(t)::type>(lib); });
    Each([&](auto t) { Build<typename decltype(t)::type>(lib); });
  }

  // The layouts for a library, built once per name.
  static const Layouts& For(const std::string& fullName) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Layouts>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[fullName];
    if (!slot) slot = std::make_unique<Layouts>(fullName);
    return *slot;
  }

private:
  template <typename F, typename... T> static void EachIn(Types<T...>, F&& f) { (f(std::type_identity<T>{}), ...); }
  template <typename F> static void Each(F&& f) { EachIn(Classes{}, f); }

  template <typename T> static std::string ListName(const std::string& lib) {
    return fmt::format("System.Collections.Generic.List`1[[{}, {}]]", Schema<T>::name, lib);
  }
  template <typename T> static TypeSpec ElementOf(const std::string& lib) {
    if constexpr (IsList<T>::value) {
      return TypeSpec::System(ListName<typename IsList<T>::Item>(lib));
    } else {
      return TypeSpec::User(Schema<T>::name, lib);
    }
  }
  static TypeSpec ArrayOf(TypeSpec item) {
    item.className += "[]";
    return item;
  }

  // The declared type of a member of C++ type M.
  template <typename M, bool Array> TypeSpec MemberType() const {
    if constexpr (Array) {
      return ArrayOf(Element<typename ItemClass<typename M::value_type>::type>());
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
      return TypeSpec::Of(PrimitiveType::Int32);
    } else if constexpr (std::is_same_v<M, float>) {
      return TypeSpec::Of(PrimitiveType::Single);
    } else if constexpr (std::is_enum_v<M> || HasFields<M>) {
      return Element<M>();
    } else if constexpr (IsShared<M>::value) {
      return Element<typename M::element_type>();
    } else {
      static_assert(IsOptionalList<M>::value, "a record field of a type the save format does not keep");
      return Element<typename M::value_type>();
    }
  }

  template <typename T> void Build(const std::string& lib) {
    ClassInfo& c = cls[kClass<T>];
    auto add = [&](const char* name, TypeSpec type) {
      c.memberNames.emplace_back(name);
      c.memberTypes.push_back(std::move(type));
    };
    if constexpr (IsList<T>::value) {
      // .NET's List<T>: its backing array, its count and its version.
      c.name = ListName<typename IsList<T>::Item>(lib);
      add("_items", ArrayOf(Element<typename IsList<T>::Item>()));
      add("_size", TypeSpec::Of(PrimitiveType::Int32));
      add("_version", TypeSpec::Of(PrimitiveType::Int32));
    } else if constexpr (std::is_enum_v<T>) {
      // A boxed enum: its integer under the name .NET gives it.
      c.name = Schema<T>::name;
      c.library = lib;
      add("value__", MemberType<std::underlying_type_t<T>, false>());
    } else {
      c.name = Schema<T>::name;
      c.library = lib;
      ForEachFieldOwnFirst<T>([&](const auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        add(f.name, MemberType<typename F::Member, F::array>());
      });
    }
  }
};

// ---------------------------------------------------------------------------------------------------------------
// Records to graph.

// Builds the graph of a tree into storage it keeps: one builder per thread serves every save, its graph and its
// table of shared records cleared and filled again, so that a save neither frees nor grows them once they have the
// room of the largest tree.
class GraphBuilder {
public:
  const nrbf::Graph& Build(const Layouts& layouts, const SolarData& data) {
    L = &layouts;
    g.nodes.clear();
    g.values.clear();
    g.strings.clear();
    std::fill(std::begin(emptyArrays), std::end(emptyArrays), 0u);
    Reserve(data);
    const Value root = Object(data);
    g.root = root.node;
    return g;
  }

  // Gives the room back when the last tree was unusually large (as the reader's graph does).
  void Trim() {
    if (g.values.capacity() > (std::size_t{1} << 17) || g.nodes.capacity() > (std::size_t{1} << 15)) {
      g = {};
      seen = {};
    }
  }

private:
  void Set(std::uint32_t node, std::uint32_t i, Value v) { g.Member(node, i) = v; }

  // Room for the graph, from a count of the records (a body takes about 12 nodes and 50 values with its values).
  void Reserve(const SolarData& data) {
    std::size_t records = data.orbits.size() * 2 + 8;
    auto count = [&](const auto& list) { records += list ? list->size() + 2 : 0; };
    count(data.asteroids);
    for (const auto& bodies : data.orbitPlanets)
      for (const auto& b : bodies) {
        records += 6;
        if (!b) continue;
        count(b->rings);
        count(b->subPlanets);
        count(b->asteroids);
      }
    g.nodes.reserve(records * 3);
    g.values.reserve(records * 12);
    seen.Clear(records);
  }

  // The node already made for a shared record, if any; otherwise remembers the one about to be made.
  bool Seen(const void* record, Value& out) {
    auto [node, inserted] = seen.TryEmplace(record, static_cast<std::uint32_t>(g.nodes.size()));
    if (inserted) return false;
    out = Value::Ref(*node);
    return true;
  }

  // An instance of R with its members in layout order (inline for a value kept inside its owner).
  template <typename R> Value Object(const R& r, bool inlined = false) {
    const std::uint32_t n = g.AddClass(&L->Class<R>(), inlined);
    std::uint32_t i = 0;
    ForEachFieldOwnFirst<R>([&](const auto& f) {
      if constexpr (std::remove_cvref_t<decltype(f)>::array) {
        Set(n, i++, Array(r.*f.member));
      } else {
        Set(n, i++, Put(r.*f.member));
      }
    });
    return Value::Ref(n);
  }

  Value Put(std::int32_t v) { return Value::Int32(v); }
  Value Put(float v) { return Value::Single(v); }
  template <typename T>
  requires std::is_enum_v<T> Value Put(T v) {
    const std::uint32_t n = g.AddClass(&L->Class<T>(), true);
    Set(n, 0, Value::Int32(static_cast<std::int32_t>(v)));
    return Value::Ref(n);
  }
  template <HasFields T> Value Put(const T& v) { return Object(v, true); }

  template <typename T> Value Put(const std::shared_ptr<T>& r) {
    Value v;
    if (!r || Seen(r.get(), v)) return v;
    if constexpr (std::is_same_v<T, MainPlanetDetail>) {
      if (WithBodyKind(*r, [&](const auto&, const auto& body) { v = Object(body); })) return v;
      // Only the six kinds can be saved; a bare MainPlanetDetail is written as a null item.
      seen.Erase(r.get());
      return Value::Null();
    } else {
      return Object(*r);
    }
  }

  template <typename T> Value Put(const std::optional<List<T>>& list) { return list ? Put(*list) : Value::Null(); }

  // A generic list as one built by appending leaves it: capacity 4, 8, 16 ... (an empty list shares the one empty
  // array of its item type), the version counting the appends.
  template <typename T> Value Put(const List<T>& list) {
    const auto size = static_cast<std::uint32_t>(list.size());
    const std::uint32_t n = g.AddClass(&L->Class<List<T>>());
    std::uint32_t items = 0;
    if (size == 0) {
      std::uint32_t& empty = emptyArrays[kClass<List<T>>];
      if (empty == 0) empty = g.AddArray(&L->Element<T>(), 0);
      items = empty;
    } else {
      std::uint32_t capacity = 4;
      while (capacity < size) capacity *= 2;
      items = g.AddArray(&L->Element<T>(), capacity);
      for (std::uint32_t i = 0; i < size; ++i) Set(items, i, Put(list[i]));
    }
    Set(n, 0, Value::Ref(items));
    Set(n, 1, Value::Int32(static_cast<std::int32_t>(size)));
    Set(n, 2, Value::Int32(static_cast<std::int32_t>(size)));
    return Value::Ref(n);
  }

  // A fixed array of records or of lists.
  template <typename E> Value Array(const std::vector<E>& items) {
    const auto size = static_cast<std::uint32_t>(items.size());
    const std::uint32_t n = g.AddArray(&L->Element<typename ItemClass<E>::type>(), size);
    for (std::uint32_t i = 0; i < size; ++i) Set(n, i, Put(items[i]));
    return Value::Ref(n);
  }

  const Layouts* L = nullptr;
  nrbf::Graph g;
  nrbf::AddressMap<std::uint32_t> seen;
  std::uint32_t emptyArrays[kClassCount] = {};
};

// ---------------------------------------------------------------------------------------------------------------
// Graph to records.

// Bounds for a save file: far above any system the game makes, far below what would strain memory.
nrbf::Limits SaveLimits() {
  nrbf::Limits l;
  l.maxArrayLength = SaveFormat::kMaxItems;
  l.maxValues = SaveFormat::kMaxValues;
  l.maxMembers = 64;
  l.maxStringBytes = 4096;
  l.maxDepth = 8;
  return l;
}

// Type names of a file compared with the expected layouts, whatever library the file names.
bool SameName(std::string_view actual, std::string_view expected) {
  const std::size_t hole = expected.find(kAnyLibrary);
  if (hole == std::string_view::npos) return actual == expected;
  const std::string_view prefix = expected.substr(0, hole), suffix = expected.substr(hole + 1);
  if (actual.size() <= prefix.size() + suffix.size()) return false;
  if (actual.substr(0, prefix.size()) != prefix || actual.substr(actual.size() - suffix.size()) != suffix) return false;
  const std::string_view library = actual.substr(prefix.size(), actual.size() - prefix.size() - suffix.size());
  return library.find_first_of("[]") == std::string_view::npos;
}

bool SameType(const TypeSpec& actual, const TypeSpec& expected) {
  if (actual.binaryType != expected.binaryType || actual.primitive != expected.primitive) return false;
  if (!SameName(actual.className, expected.className)) return false;
  return expected.binaryType != nrbf::BinaryType::Class || !actual.library.empty();
}

const Layouts& AnyLibrary() {
  static const Layouts& layouts = Layouts::For(std::string(1, kAnyLibrary));
  return layouts;
}

// A name for messages, "*" standing for the library.
std::string ShownName(std::string name) {
  for (char& c : name)
    if (c == kAnyLibrary) c = '*';
  return name;
}

// The list items a save may leave null, which the reader passes over: rings and belts.
template <typename T>
constexpr bool kNullsPassedOver = std::is_same_v<T, RingDetail> || std::is_same_v<T, AsteroidData>;

class TreeReader {
public:
  explicit TreeReader(const nrbf::Graph& graph)
      : g(graph), L(AnyLibrary()), nodeKinds(Kept().nodeKinds), made(Kept().made) {
    fewKinds.reserve(kFew);
    nodeKinds.assign(graph.nodes.size(), kUnknown);
    made.assign(graph.nodes.size(), nullptr);
  }
  ~TreeReader() {
    // The room of an unusually large stream is given back (as the stream's graph's is).
    if (made.capacity() > (std::size_t{1} << 15)) Kept() = {};
  }

  std::optional<SolarData> Run(std::string& error) {
    SolarData data;
    if (ReadRoot(data)) return data;
    error = error_;
    return std::nullopt;
  }

private:
  static constexpr int kNone = kClassCount; // a class that is none of the save's

  bool Fail(std::uint32_t node, std::string_view what) {
    error_ = fmt::format("offset {}: {}", g.nodes[node].offset, what);
    return false;
  }

  template <typename T> std::string Shown() const { return ShownName(L.Class<T>().name); }

  // Whether node is an instance of class T (layout checked once per layout record).
  template <typename T> bool IsClass(std::uint32_t node) { return KindOf(node) == kClass<T>; }
  int KindOf(std::uint32_t node) {
    std::uint8_t& cached = nodeKinds[node];
    if (cached == kUnknown) {
      const nrbf::Node& n = g.nodes[node];
      int k = kNone;
      if (n.kind == nrbf::Node::Kind::Class) k = KindOfLayout(n.cls);
      cached = static_cast<std::uint8_t>(k);
    }
    return cached;
  }

  // A stream holds few layouts (one per class), so a short list finds them faster than a hash map; the map takes
  // the rest of a stream of many.
  int KindOfLayout(const ClassInfo* cls) {
    for (const auto& [c, k] : fewKinds)
      if (c == cls) return k;
    if (fewKinds.size() < kFew) {
      const int k = Classify(*cls);
      fewKinds.emplace_back(cls, k);
      return k;
    }
    auto [it, inserted] = kinds.try_emplace(cls, kNone);
    if (inserted) it->second = Classify(*cls);
    return it->second;
  }

  int Classify(const ClassInfo& c) const {
    for (int k = 0; k < kClassCount; ++k) {
      const ClassInfo& e = L.cls[k];
      if (!SameName(c.name, e.name)) continue;
      // Record classes come from the game's library, whatever its name; lists from the system library.
      if (e.library.empty() != c.library.empty()) return kNone;
      if (c.memberNames != e.memberNames) return kNone;
      for (std::size_t i = 0; i < e.memberTypes.size(); ++i)
        if (!SameType(c.memberTypes[i], e.memberTypes[i])) return kNone;
      return k;
    }
    return kNone;
  }

  const Value& M(std::uint32_t node, std::uint32_t i) const { return g.Member(node, i); }
  std::int32_t Int(std::uint32_t node, std::uint32_t i) const { return M(node, i).AsInt32(); }

  // The members of node, an instance of R whose layout was checked, in layout order. Each member's value is read
  // through one pointer to the node's values (stores into the records could otherwise alias the graph's counts).
  template <typename R> bool Fill(std::uint32_t n, R& r) {
    const Value* members = g.values.data() + g.nodes[n].first;
    std::uint32_t i = 0;
    return EveryFieldOwnFirst<R>([&](const auto& f) {
      const Value& v = members[i];
      if constexpr (std::remove_cvref_t<decltype(f)>::array) {
        return Array(n, i++, v, r.*f.member);
      } else {
        return Get(n, i++, v, r.*f.member);
      }
    });
  }

  // Get(node, i, value, out): member i of node, whose value is value, into out.
  bool Get(std::uint32_t, std::uint32_t, const Value& v, std::int32_t& out) {
    out = v.AsInt32();
    return true;
  }
  bool Get(std::uint32_t, std::uint32_t, const Value& v, float& out) {
    out = v.AsSingle();
    return true;
  }
  // A value member (Axis, PlanetColor, PlanetType) of node.
  template <typename T> bool Inline(std::uint32_t node, std::uint32_t i, const Value& v, std::uint32_t& out) {
    if (!v.IsNode() || !IsClass<T>(v.node))
      return Fail(node, fmt::format("member {} is not a {}", g.nodes[node].cls->memberNames[i], Shown<T>()));
    out = v.node;
    return true;
  }
  template <typename T>
  requires std::is_enum_v<T>
  bool Get(std::uint32_t n, std::uint32_t i, const Value& v, T& out) {
    std::uint32_t boxed = 0;
    if (!Inline<T>(n, i, v, boxed)) return false;
    out = static_cast<T>(Int(boxed, 0));
    return true;
  }
  template <HasFields T> bool Get(std::uint32_t n, std::uint32_t i, const Value& v, T& out) {
    std::uint32_t inlined = 0;
    return Inline<T>(n, i, v, inlined) && Fill(inlined, out);
  }
  template <typename T> bool Get(std::uint32_t n, std::uint32_t, const Value& v, std::shared_ptr<T>& out) {
    return Ref(v, n, out);
  }
  template <typename T> bool Get(std::uint32_t n, std::uint32_t, const Value& v, std::optional<List<T>>& out) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    out.emplace();
    return ListOf(v, n, *out);
  }

  // The records of one list, made side by side in one allocation (a system's thousand belts are one block, not a
  // thousand): each record handed out shares the block, which lives while any of them does.
  template <typename T> struct Block {
    std::shared_ptr<std::vector<T>> records;
    std::size_t used = 0;
    std::shared_ptr<T> Next() {
      if (!records || used == records->size()) return std::make_shared<T>();
      return std::shared_ptr<T>(records, records->data() + used++);
    }
  };

  // A referenced record: null is refused; a record met before is the same record again. A new one comes from block
  // when there is one.
  template <typename T>
  bool Ref(const Value& v, std::uint32_t owner, std::shared_ptr<T>& out, Block<T>* block = nullptr) {
    if (!v.IsNode()) return Fail(owner, fmt::format("missing {}", Shown<T>()));
    if (!IsClass<T>(v.node)) return Fail(v.node, fmt::format("not a {}", Shown<T>()));
    if (const void* holder = made[v.node]) {
      out = *static_cast<const std::shared_ptr<T>*>(holder);
      return true;
    }
    out = block ? block->Next() : std::make_shared<T>();
    made[v.node] = &out;
    return Fill(v.node, *out);
  }

  // A body: a record of one of the six kinds.
  bool Ref(const Value& v, std::uint32_t owner, std::shared_ptr<MainPlanetDetail>& out, void* = nullptr) {
    if (!v.IsNode()) return Fail(owner, "missing body");
    const std::uint32_t n = v.node;
    const int k = KindOf(n);
    bool filled = false;
    const bool known = FindBodyKind(
        [&](const auto& kind) { return k == kClass<typename std::remove_cvref_t<decltype(kind)>::Record>; },
        [&](const auto& kind) {
          if (const void* holder = made[n]) {
            out = *static_cast<const std::shared_ptr<MainPlanetDetail>*>(holder);
            filled = true;
            return;
          }
          auto body = kind.Make();
          auto& record = *body;
          out = std::move(body);
          made[n] = &out;
          filled = Fill(n, record);
        });
    return known ? filled : Fail(n, "not a body record of a known kind");
  }

  // A generic list: its backing array of the item type, the count within the array, every counted item set.
  template <typename T> bool ListOf(const Value& v, std::uint32_t owner, List<T>& out) {
    if (!v.IsNode() || !IsClass<List<T>>(v.node)) return Fail(owner, fmt::format("not a {}", Shown<List<T>>()));
    const std::uint32_t n = v.node;
    const Value& items = M(n, 0);
    if (!items.IsNode() || !IsArrayOf(items.node, L.Element<T>())) return Fail(n, "list without its backing array");
    const std::int32_t size = Int(n, 1);
    const nrbf::Node& array = g.nodes[items.node];
    if (size < 0 || static_cast<std::uint32_t>(size) > array.count)
      return Fail(n, fmt::format("list count {} outside its array of {}", size, array.count));
    out.resize(static_cast<std::size_t>(size));
    // Bodies are of six kinds, each made by its own; records of one type come from one block when there are several.
    using Made = std::conditional_t<std::is_same_v<T, MainPlanetDetail>, void, Block<T>>;
    Made* block = nullptr;
    [[maybe_unused]] std::optional<Block<T>> records;
    if constexpr (!std::is_same_v<T, MainPlanetDetail>)
      if (size > 1) {
        records.emplace();
        records->records = std::make_shared<std::vector<T>>(static_cast<std::size_t>(size));
        block = &*records;
      }
    std::size_t kept = 0;
    for (std::int32_t i = 0; i < size; ++i) {
      const Value& item = g.Member(items.node, static_cast<std::uint32_t>(i));
      // A null ring or belt is a ring or a belt that is not there (adding one does nothing, drawing one draws
      // nothing): passed over. A null body or moon is refused, as the model cannot form one.
      if constexpr (kNullsPassedOver<T>)
        if (item.IsNull()) continue;
      if (!Ref(item, items.node, out[kept++], block)) return false;
    }
    out.resize(kept);
    return true;
  }

  // A fixed array member of node, of records or of lists, every item set.
  template <typename E> bool Array(std::uint32_t node, std::uint32_t i, const Value& v, std::vector<E>& out) {
    const TypeSpec& item = L.Element<typename ItemClass<E>::type>();
    if (!v.IsNode() || !IsArrayOf(v.node, item))
      return Fail(
          node, fmt::format("{} is not an array of {}", g.nodes[node].cls->memberNames[i], ShownName(item.className)));
    const std::uint32_t count = g.nodes[v.node].count;
    out.resize(count);
    for (std::uint32_t j = 0; j < count; ++j)
      if (!Item(g.Member(v.node, j), v.node, out[j])) return false;
    return true;
  }
  template <typename T> bool Item(const Value& v, std::uint32_t owner, std::shared_ptr<T>& out) {
    return Ref(v, owner, out);
  }
  template <typename T> bool Item(const Value& v, std::uint32_t owner, List<T>& out) { return ListOf(v, owner, out); }

  // Arrays of one element type share its TypeSpec, so the names of each are compared once.
  bool IsArrayOf(std::uint32_t node, const TypeSpec& element) {
    const nrbf::Node& n = g.nodes[node];
    if (n.kind != nrbf::Node::Kind::Array) return false;
    for (const auto& [actual, expected] : sameElements)
      if (actual == n.elementType && expected == &element) return true;
    if (!SameType(*n.elementType, element)) return false;
    if (sameElements.size() < kFew) sameElements.emplace_back(n.elementType, &element);
    return true;
  }

  bool ReadRoot(SolarData& data) {
    const std::uint32_t root = g.root;
    if (!IsClass<SolarData>(root)) return Fail(root, "the root is not a SolarData");
    if (!Fill(root, data)) return false;
    if (data.orbitPlanets.size() != data.orbits.size()) return Fail(root, "orbitPlanets and orbits differ in length");
    return true;
  }

  const nrbf::Graph& g;
  const Layouts& L;
  std::string error_;
  static constexpr std::uint8_t kUnknown = 0xff;
  static_assert(kClassCount < kUnknown);
  static constexpr std::size_t kFew = 32;
  std::vector<std::pair<const ClassInfo*, int>> fewKinds;
  std::unordered_map<const ClassInfo*, int> kinds;
  std::vector<std::pair<const TypeSpec*, const TypeSpec*>> sameElements; // element types found to match
  // Per node: its class, once looked up; and the first holder of the record made from it, a shared_ptr of the
  // node's own record type (of MainPlanetDetail for a body) inside the tree being read, where it stays while the tree
  // is read: a record met again is shared from there, with no reference count held here.
  std::vector<std::uint8_t>& nodeKinds;
  std::vector<const void*>& made;

  // Both tables, kept per thread between reads (reads on one thread never nest).
  struct Tables {
    std::vector<std::uint8_t> nodeKinds;
    std::vector<const void*> made;
  };
  static Tables& Kept() {
    thread_local Tables tables;
    return tables;
  }
};

} // namespace

std::string SaveFormat::LibraryName() {
  std::lock_guard lock(settingsMutex);
  return libraryName;
}

bool SaveFormat::SetLibraryName(std::string name, std::string* why) {
  if (!IsLibraryName(name, why)) return false;
  std::lock_guard lock(settingsMutex);
  libraryName = std::move(name);
  return true;
}

bool SaveFormat::IsLibraryName(std::string_view name, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (name.empty()) return fail("the library name is empty");
  if (name.size() > kMaxLibraryName)
    return fail(fmt::format("the library name has {} characters, more than {}", name.size(), kMaxLibraryName));
  auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  if (!plain(name[0])) return fail("the library name must start with a letter, a digit or '_'");
  for (const char c : name)
    if (!plain(c) && c != '-' && c != '.') {
      const auto byte = static_cast<unsigned char>(c);
      return fail(byte >= 0x20 && byte < 0x7f
                      ? fmt::format("the library name holds '{}' (only letters, digits, '_', '-' and '.' are taken)", c)
                      : fmt::format("the library name holds byte 0x{:02x} (only letters, digits, '_', '-' and '.' are "
                                    "taken)",
                                    byte));
    }
  return true;
}

std::string SaveFormat::Write(const SolarData& data, std::string_view name) {
  const Layouts& layouts = Layouts::For(FullLibraryName(name.empty() ? LibraryName() : std::string(name)));
  thread_local GraphBuilder builder;
  thread_local nrbf::Writer writer;
  std::string out;
  writer.Write(builder.Build(layouts, data), out);
  builder.Trim();
  if (writer.Capacity() > (std::size_t{1} << 18)) writer.Release();
  return out;
}

std::optional<SolarData> SaveFormat::Read(std::string_view bytes, std::string* error) {
  if (bytes.size() > kMaxFileBytes) {
    if (error) *error = fmt::format("{} bytes, more than a save file holds ({} MB)", bytes.size(), kMaxFileBytes >> 20);
    return std::nullopt;
  }
  return ReadStream<SolarData, TreeReader>(bytes, SaveLimits(), error);
}

} // namespace game
