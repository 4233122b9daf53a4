#include "game/core/SaveFormat.h"

#include "game/core/SaveStream.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <fmt/format.h>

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

constexpr PrimitiveType I32 = PrimitiveType::Int32;
constexpr PrimitiveType F32 = PrimitiveType::Single;

// Stands for "the library" inside generic type names of the expected layouts the reader compares against.
constexpr char kAnyLibrary = '\x01';

std::mutex settingsMutex;
std::string libraryName = "Orbalune";

// Every class layout of the save graph for one library name.
struct Layouts {
  enum Kind {
    kSolarData,
    kOrbit,
    kAxis,
    kColor,
    kType,
    kParameter,
    kRing,
    kMoon,
    kZone,
    kSun,
    kGas,
    kRock,
    kForming,
    kNeutron,
    kBlackHole,
    kListBody,
    kListRing,
    kListMoon,
    kListZone,
    kCount
  };
  ClassInfo cls[kCount];
  // Array element types: orbits, orbitPlanets, and the backing arrays of the four list kinds.
  TypeSpec orbitElement, orbitListElement, bodyElement, ringElement, moonElement, zoneElement;

  explicit Layouts(const std::string& lib) {
    auto user = [&](std::string_view name) { return TypeSpec::User(fmt::format("GameDefine+{}", name), lib); };
    auto listName = [&](std::string_view item) {
      return fmt::format("System.Collections.Generic.List`1[[GameDefine+{}, {}]]", item, lib);
    };
    const TypeSpec i32 = TypeSpec::Of(I32), f32 = TypeSpec::Of(F32);
    const TypeSpec axis = user("Axis"), color = user("PlanetColor"), type = user("PlanetType");
    const TypeSpec rings = TypeSpec::System(listName("RingDetail"));
    const TypeSpec moons = TypeSpec::System(listName("SubPlanetDetail"));
    const TypeSpec zones = TypeSpec::System(listName("AsteroidData"));
    auto set = [&](Kind k, std::string name, std::string library,
                   std::initializer_list<std::pair<const char*, TypeSpec>> members) {
      ClassInfo& c = cls[k];
      c.name = std::move(name);
      c.library = std::move(library);
      for (const auto& [n, t] : members) {
        c.memberNames.emplace_back(n);
        c.memberTypes.push_back(t);
      }
    };
    auto record = [&](Kind k, std::string_view name, std::initializer_list<std::pair<const char*, TypeSpec>> m) {
      set(k, fmt::format("GameDefine+{}", name), lib, m);
    };
    set(kSolarData, "SolarData", lib,
        {{"orbits", user("OrbitDetail[]")},
         {"orbitPlanets", TypeSpec::System(listName("MainPlanetDetail") + "[]")},
         {"asteroids", zones}});
    record(kOrbit, "OrbitDetail", {{"numberOfSlot", i32}, {"direction", i32}, {"radius", f32}, {"axis", axis}});
    record(kAxis, "Axis", {{"x", f32}, {"y", f32}, {"z", f32}});
    record(kColor, "PlanetColor", {{"r", f32}, {"g", f32}, {"b", f32}, {"a", f32}});
    record(kType, "PlanetType", {{"value__", i32}});
    record(kParameter, "GameParameter",
           {{"mass", i32}, {"HP", i32}, {"AbsorbIndex", i32}, {"FormingType", i32}, {"lifeLevel", i32}});
    record(
        kRing, "RingDetail",
        {{"axis", axis}, {"mainColor", color}, {"groundColor", color}, {"mainColorScale", f32}, {"brightness", f32}});
    record(kMoon, "SubPlanetDetail",
           {{"type", type},
            {"mass", i32},
            {"size", f32},
            {"axis", axis},
            {"selfRotateSpeed", f32},
            {"mainColor", color},
            {"revolutionSpeed", f32},
            {"orbitAxis", axis}});
    record(kZone, "AsteroidData",
           {{"axis", axis},
            {"index", i32},
            {"planeType", i32},
            {"radius", f32},
            {"speed", f32},
            {"amount", i32},
            {"mass", i32},
            {"targetMass", i32},
            {"growing", i32}});
    // A body's members: its own, then MainPlanetDetail's, then PlanetDetail's.
    const std::initializer_list<std::pair<const char*, TypeSpec>> tail = {
        {"rings", rings},         {"subPlanets", moons}, {"asteroids", zones},
        {"type", type},           {"size", f32},         {"axis", axis},
        {"selfRotateSpeed", f32}, {"shapeFixed", i32},   {"parameter", user("GameParameter")}};
    auto body = [&](Kind k, std::string_view name, std::initializer_list<std::pair<const char*, TypeSpec>> own) {
      record(k, name, own);
      for (const auto& [n, t] : tail) {
        cls[k].memberNames.emplace_back(n);
        cls[k].memberTypes.push_back(t);
      }
    };
    body(kSun, "SunDetail", {{"color", i32}});
    body(kGas, "GasPlanetDetail",
         {{"textureNumber", i32},
          {"mainColor", color},
          {"groundColor", color},
          {"mainColorScale", f32},
          {"brightness", f32},
          {"emissionColor", color},
          {"emissionLevel", f32}});
    body(kRock, "RockPlanetDetail",
         {{"aplhaMaskNumber", i32},
          {"mainBodysize", f32},
          {"mainColor", color},
          {"groundColor", color},
          {"mainColorShift", f32},
          {"textureNumber", i32},
          {"emissionColor", color},
          {"emissionDeepColor", color},
          {"emissionLevel", f32}});
    body(kForming, "FormingPlanetDetail", {{"formingMass", i32}, {"targetPlanet", i32}});
    body(kNeutron, "NeutronDetail", {{"beamPower", i32}, {"beamRate", f32}, {"beamLength", f32}, {"beamColor", color}});
    body(kBlackHole, "BlackHoleDetail", {{"imageSize", f32}});
    auto list = [&](Kind k, std::string_view item) {
      set(k, listName(item), {}, {{"_items", user(fmt::format("{}[]", item))}, {"_size", i32}, {"_version", i32}});
    };
    list(kListBody, "MainPlanetDetail");
    list(kListRing, "RingDetail");
    list(kListMoon, "SubPlanetDetail");
    list(kListZone, "AsteroidData");
    orbitElement = user("OrbitDetail");
    orbitListElement = TypeSpec::System(listName("MainPlanetDetail"));
    bodyElement = user("MainPlanetDetail");
    ringElement = user("RingDetail");
    moonElement = user("SubPlanetDetail");
    zoneElement = user("AsteroidData");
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
};

// ---------------------------------------------------------------------------------------------------------------
// Records to graph.

class GraphBuilder {
public:
  explicit GraphBuilder(const Layouts& layouts) : L(layouts) {}

  nrbf::Graph Build(const SolarData& data) {
    Reserve(data);
    const std::uint32_t root = g.AddClass(&L.cls[Layouts::kSolarData]);
    g.root = root;
    const std::uint32_t orbits = g.AddArray(&L.orbitElement, static_cast<std::uint32_t>(data.orbits.size()));
    for (std::uint32_t i = 0; i < data.orbits.size(); ++i) Set(orbits, i, Orbit(data.orbits[i]));
    const std::uint32_t planets = g.AddArray(&L.orbitListElement, static_cast<std::uint32_t>(data.orbitPlanets.size()));
    for (std::uint32_t i = 0; i < data.orbitPlanets.size(); ++i)
      Set(planets, i, ListOf(data.orbitPlanets[i], Layouts::kListBody, &L.bodyElement, &GraphBuilder::Body));
    Set(root, 0, Value::Ref(orbits));
    Set(root, 1, Value::Ref(planets));
    Set(root, 2, Optional(data.asteroids, Layouts::kListZone, &L.zoneElement, &GraphBuilder::Zone));
    return std::move(g);
  }

private:
  void Set(std::uint32_t node, std::uint32_t i, Value v) { g.Member(node, i) = v; }

  // Room for the graph, from a count of the records (a body takes about 12 nodes and 50 values with its values).
  void Reserve(const SolarData& data) {
    std::size_t records = data.orbits.size() * 2 + 8;
    auto count = [&](const auto& list) { records += list ? list->size() + 2 : 0; };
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
    seen.reserve(records);
  }

  // The node already made for a shared record, if any; otherwise remembers the one about to be made.
  bool Seen(const void* record, Value& out) {
    auto [it, inserted] = seen.try_emplace(record, static_cast<std::uint32_t>(g.nodes.size()));
    if (inserted) return false;
    out = Value::Ref(it->second);
    return true;
  }

  Value Ax(const Axis& a) {
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kAxis], true);
    Set(n, 0, Value::Single(a.x));
    Set(n, 1, Value::Single(a.y));
    Set(n, 2, Value::Single(a.z));
    return Value::Ref(n);
  }
  Value Col(const PlanetColor& c) {
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kColor], true);
    Set(n, 0, Value::Single(c.r));
    Set(n, 1, Value::Single(c.g));
    Set(n, 2, Value::Single(c.b));
    Set(n, 3, Value::Single(c.a));
    return Value::Ref(n);
  }
  Value Type(PlanetType t) {
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kType], true);
    Set(n, 0, Value::Int32(static_cast<std::int32_t>(t)));
    return Value::Ref(n);
  }

  Value Orbit(const std::shared_ptr<OrbitDetail>& o) {
    Value v;
    if (!o || Seen(o.get(), v)) return v;
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kOrbit]);
    Set(n, 0, Value::Int32(o->numberOfSlot));
    Set(n, 1, Value::Int32(o->direction));
    Set(n, 2, Value::Single(o->radius));
    Set(n, 3, Ax(o->axis));
    return Value::Ref(n);
  }

  Value Parameter(const std::shared_ptr<GameParameter>& p) {
    Value v;
    if (!p || Seen(p.get(), v)) return v;
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kParameter]);
    Set(n, 0, Value::Int32(p->mass));
    Set(n, 1, Value::Int32(p->HP));
    Set(n, 2, Value::Int32(p->AbsorbIndex));
    Set(n, 3, Value::Int32(p->FormingType));
    Set(n, 4, Value::Int32(p->lifeLevel));
    return Value::Ref(n);
  }

  Value Ring(const std::shared_ptr<RingDetail>& r) {
    Value v;
    if (!r || Seen(r.get(), v)) return v;
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kRing]);
    Set(n, 0, Ax(r->axis));
    Set(n, 1, Col(r->mainColor));
    Set(n, 2, Col(r->groundColor));
    Set(n, 3, Value::Single(r->mainColorScale));
    Set(n, 4, Value::Single(r->brightness));
    return Value::Ref(n);
  }

  Value Moon(const std::shared_ptr<SubPlanetDetail>& m) {
    Value v;
    if (!m || Seen(m.get(), v)) return v;
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kMoon]);
    Set(n, 0, Type(m->type));
    Set(n, 1, Value::Int32(m->mass));
    Set(n, 2, Value::Single(m->size));
    Set(n, 3, Ax(m->axis));
    Set(n, 4, Value::Single(m->selfRotateSpeed));
    Set(n, 5, Col(m->mainColor));
    Set(n, 6, Value::Single(m->revolutionSpeed));
    Set(n, 7, Ax(m->orbitAxis));
    return Value::Ref(n);
  }

  Value Zone(const std::shared_ptr<AsteroidData>& z) {
    Value v;
    if (!z || Seen(z.get(), v)) return v;
    const std::uint32_t n = g.AddClass(&L.cls[Layouts::kZone]);
    Set(n, 0, Ax(z->axis));
    Set(n, 1, Value::Int32(z->index));
    Set(n, 2, Value::Int32(z->planeType));
    Set(n, 3, Value::Single(z->radius));
    Set(n, 4, Value::Single(z->speed));
    Set(n, 5, Value::Int32(z->amount));
    Set(n, 6, Value::Int32(z->mass));
    Set(n, 7, Value::Int32(z->targetMass));
    Set(n, 8, Value::Int32(z->growing));
    return Value::Ref(n);
  }

  Value Body(const std::shared_ptr<MainPlanetDetail>& b) {
    Value v;
    if (!b || Seen(b.get(), v)) return v;
    const MainPlanetDetail& p = *b;
    std::uint32_t n = 0;
    std::uint32_t i = 0; // next member
    if (auto* s = dynamic_cast<const SunDetail*>(&p)) {
      n = g.AddClass(&L.cls[Layouts::kSun]);
      Set(n, i++, Value::Int32(s->color));
    } else if (auto* gas = dynamic_cast<const GasPlanetDetail*>(&p)) {
      n = g.AddClass(&L.cls[Layouts::kGas]);
      Set(n, i++, Value::Int32(gas->textureNumber));
      Set(n, i++, Col(gas->mainColor));
      Set(n, i++, Col(gas->groundColor));
      Set(n, i++, Value::Single(gas->mainColorScale));
      Set(n, i++, Value::Single(gas->brightness));
      Set(n, i++, Col(gas->emissionColor));
      Set(n, i++, Value::Single(gas->emissionLevel));
    } else if (auto* r = dynamic_cast<const RockPlanetDetail*>(&p)) {
      n = g.AddClass(&L.cls[Layouts::kRock]);
      Set(n, i++, Value::Int32(r->aplhaMaskNumber));
      Set(n, i++, Value::Single(r->mainBodysize));
      Set(n, i++, Col(r->mainColor));
      Set(n, i++, Col(r->groundColor));
      Set(n, i++, Value::Single(r->mainColorShift));
      Set(n, i++, Value::Int32(r->textureNumber));
      Set(n, i++, Col(r->emissionColor));
      Set(n, i++, Col(r->emissionDeepColor));
      Set(n, i++, Value::Single(r->emissionLevel));
    } else if (auto* f = dynamic_cast<const FormingPlanetDetail*>(&p)) {
      n = g.AddClass(&L.cls[Layouts::kForming]);
      Set(n, i++, Value::Int32(f->formingMass));
      Set(n, i++, Value::Int32(f->targetPlanet));
    } else if (auto* ne = dynamic_cast<const NeutronDetail*>(&p)) {
      n = g.AddClass(&L.cls[Layouts::kNeutron]);
      Set(n, i++, Value::Int32(ne->beamPower));
      Set(n, i++, Value::Single(ne->beamRate));
      Set(n, i++, Value::Single(ne->beamLength));
      Set(n, i++, Col(ne->beamColor));
    } else if (auto* bh = dynamic_cast<const BlackHoleDetail*>(&p)) {
      n = g.AddClass(&L.cls[Layouts::kBlackHole]);
      Set(n, i++, Value::Single(bh->imageSize));
    } else {
      // Only the six kinds can be saved; a bare MainPlanetDetail is written as a null item.
      seen.erase(b.get());
      return Value::Null();
    }
    Set(n, i++, Optional(p.rings, Layouts::kListRing, &L.ringElement, &GraphBuilder::Ring));
    Set(n, i++, Optional(p.subPlanets, Layouts::kListMoon, &L.moonElement, &GraphBuilder::Moon));
    Set(n, i++, Optional(p.asteroids, Layouts::kListZone, &L.zoneElement, &GraphBuilder::Zone));
    Set(n, i++, Type(p.type));
    Set(n, i++, Value::Single(p.size));
    Set(n, i++, Ax(p.axis));
    Set(n, i++, Value::Single(p.selfRotateSpeed));
    Set(n, i++, Value::Int32(p.shapeFixed));
    Set(n, i++, Parameter(p.parameter));
    return Value::Ref(n);
  }

  template <typename T>
  Value Optional(const std::optional<List<T>>& list, Layouts::Kind kind, const TypeSpec* element,
                 Value (GraphBuilder::*item)(const std::shared_ptr<T>&)) {
    return list ? ListOf(*list, kind, element, item) : Value::Null();
  }

  // A generic list as one built by appending leaves it: capacity 4, 8, 16 ... (an empty list shares the one empty
  // array of its item type), the version counting the appends.
  template <typename T>
  Value ListOf(const List<T>& list, Layouts::Kind kind, const TypeSpec* element,
               Value (GraphBuilder::*item)(const std::shared_ptr<T>&)) {
    const auto size = static_cast<std::uint32_t>(list.size());
    const std::uint32_t n = g.AddClass(&L.cls[kind]);
    std::uint32_t items = 0;
    if (size == 0) {
      std::uint32_t& empty = emptyArrays[kind];
      if (empty == 0) empty = g.AddArray(element, 0);
      items = empty;
    } else {
      std::uint32_t capacity = 4;
      while (capacity < size) capacity *= 2;
      items = g.AddArray(element, capacity);
      for (std::uint32_t i = 0; i < size; ++i) Set(items, i, (this->*item)(list[i]));
    }
    Set(n, 0, Value::Ref(items));
    Set(n, 1, Value::Int32(static_cast<std::int32_t>(size)));
    Set(n, 2, Value::Int32(static_cast<std::int32_t>(size)));
    return Value::Ref(n);
  }

  const Layouts& L;
  nrbf::Graph g;
  std::unordered_map<const void*, std::uint32_t> seen;
  std::uint32_t emptyArrays[Layouts::kCount] = {};
};

// ---------------------------------------------------------------------------------------------------------------
// Graph to records.

// Bounds for a save file: far above any system the game makes, far below what would strain memory.
nrbf::Limits SaveLimits() {
  nrbf::Limits l;
  l.maxArrayLength = 1u << 16;
  l.maxValues = 1u << 21;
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

class TreeReader {
public:
  explicit TreeReader(const nrbf::Graph& graph)
      : g(graph), L(AnyLibrary()), nodeKinds(graph.nodes.size(), kUnknown), made(graph.nodes.size()) {
    fewKinds.reserve(kFew);
  }

  std::optional<SolarData> Run(std::string& error) {
    SolarData data;
    if (ReadRoot(data)) return data;
    error = error_;
    return std::nullopt;
  }

private:
  bool Fail(std::uint32_t node, std::string_view what) {
    error_ = fmt::format("offset {}: {}", g.nodes[node].offset, what);
    return false;
  }

  // A class name for messages, "*" standing for the library.
  std::string Shown(Layouts::Kind kind) const {
    std::string name = L.cls[kind].name;
    for (char& c : name)
      if (c == kAnyLibrary) c = '*';
    return name;
  }

  // Whether node is an instance of the expected class kind (layout checked once per layout record).
  bool IsClass(std::uint32_t node, Layouts::Kind kind) { return KindOf(node) == kind; }
  Layouts::Kind KindOf(std::uint32_t node) {
    std::uint8_t& cached = nodeKinds[node];
    if (cached == kUnknown) {
      const nrbf::Node& n = g.nodes[node];
      Layouts::Kind k = Layouts::kCount;
      if (n.kind == nrbf::Node::Kind::Class) k = KindOfLayout(n.cls);
      cached = static_cast<std::uint8_t>(k);
    }
    return static_cast<Layouts::Kind>(cached);
  }

  // A stream holds few layouts (one per class), so a short list finds them faster than a hash map; the map takes
  // the rest of a stream of many.
  Layouts::Kind KindOfLayout(const ClassInfo* cls) {
    for (const auto& [c, k] : fewKinds)
      if (c == cls) return k;
    if (fewKinds.size() < kFew) {
      const Layouts::Kind k = Classify(*cls);
      fewKinds.emplace_back(cls, k);
      return k;
    }
    auto [it, inserted] = kinds.try_emplace(cls, Layouts::kCount);
    if (inserted) it->second = Classify(*cls);
    return it->second;
  }

  Layouts::Kind Classify(const ClassInfo& c) const {
    for (int k = 0; k < Layouts::kCount; ++k) {
      const ClassInfo& e = L.cls[k];
      if (!SameName(c.name, e.name)) continue;
      // Record classes come from the game's library, whatever its name; lists from the system library.
      if (e.library.empty() != c.library.empty()) return Layouts::kCount;
      if (c.memberNames != e.memberNames) return Layouts::kCount;
      for (std::size_t i = 0; i < e.memberTypes.size(); ++i)
        if (!SameType(c.memberTypes[i], e.memberTypes[i])) return Layouts::kCount;
      return static_cast<Layouts::Kind>(k);
    }
    return Layouts::kCount;
  }

  const Value& M(std::uint32_t node, std::uint32_t i) const { return g.Member(node, i); }
  std::int32_t Int(std::uint32_t node, std::uint32_t i) const { return M(node, i).AsInt32(); }
  float Float(std::uint32_t node, std::uint32_t i) const { return M(node, i).AsSingle(); }

  // A value member (Axis, PlanetColor, PlanetType) of node.
  bool Inline(std::uint32_t node, std::uint32_t i, Layouts::Kind kind, std::uint32_t& out) {
    const Value& v = M(node, i);
    if (!v.IsNode() || !IsClass(v.node, kind))
      return Fail(node, fmt::format("member {} is not a {}", g.nodes[node].cls->memberNames[i], Shown(kind)));
    out = v.node;
    return true;
  }
  bool Ax(std::uint32_t node, std::uint32_t i, Axis& a) {
    std::uint32_t n = 0;
    if (!Inline(node, i, Layouts::kAxis, n)) return false;
    a = {Float(n, 0), Float(n, 1), Float(n, 2)};
    return true;
  }
  bool Col(std::uint32_t node, std::uint32_t i, PlanetColor& c) {
    std::uint32_t n = 0;
    if (!Inline(node, i, Layouts::kColor, n)) return false;
    c = {Float(n, 0), Float(n, 1), Float(n, 2), Float(n, 3)};
    return true;
  }
  bool Type(std::uint32_t node, std::uint32_t i, PlanetType& t) {
    std::uint32_t n = 0;
    if (!Inline(node, i, Layouts::kType, n)) return false;
    t = static_cast<PlanetType>(Int(n, 0));
    return true;
  }

  // A referenced record: null is refused; a record met before is the same record again.
  template <typename T>
  bool Record(const Value& v, std::uint32_t owner, Layouts::Kind kind, std::shared_ptr<T>& out,
              bool (TreeReader::*fill)(std::uint32_t, T&)) {
    if (!v.IsNode()) return Fail(owner, fmt::format("missing {}", Shown(kind)));
    if (!IsClass(v.node, kind)) return Fail(v.node, fmt::format("not a {}", Shown(kind)));
    if (const auto& known = made[v.node]) {
      out = std::static_pointer_cast<T>(known);
      return true;
    }
    out = std::make_shared<T>();
    made[v.node] = out;
    return (this->*fill)(v.node, *out);
  }

  bool FillOrbit(std::uint32_t n, OrbitDetail& o) {
    o.numberOfSlot = Int(n, 0);
    o.direction = Int(n, 1);
    o.radius = Float(n, 2);
    return Ax(n, 3, o.axis);
  }
  bool FillParameter(std::uint32_t n, GameParameter& p) {
    p = {Int(n, 0), Int(n, 1), Int(n, 2), Int(n, 3), Int(n, 4)};
    return true;
  }
  bool FillRing(std::uint32_t n, RingDetail& r) {
    r.mainColorScale = Float(n, 3);
    r.brightness = Float(n, 4);
    return Ax(n, 0, r.axis) && Col(n, 1, r.mainColor) && Col(n, 2, r.groundColor);
  }
  bool FillMoon(std::uint32_t n, SubPlanetDetail& m) {
    m.mass = Int(n, 1);
    m.size = Float(n, 2);
    m.selfRotateSpeed = Float(n, 4);
    m.revolutionSpeed = Float(n, 6);
    return Type(n, 0, m.type) && Ax(n, 3, m.axis) && Col(n, 5, m.mainColor) && Ax(n, 7, m.orbitAxis);
  }
  bool FillZone(std::uint32_t n, AsteroidData& z) {
    z.index = Int(n, 1);
    z.planeType = Int(n, 2);
    z.radius = Float(n, 3);
    z.speed = Float(n, 4);
    z.amount = Int(n, 5);
    z.mass = Int(n, 6);
    z.targetMass = Int(n, 7);
    z.growing = Int(n, 8);
    return Ax(n, 0, z.axis);
  }
  bool Ring(const Value& v, std::uint32_t owner, std::shared_ptr<RingDetail>& out) {
    return Record(v, owner, Layouts::kRing, out, &TreeReader::FillRing);
  }
  bool Moon(const Value& v, std::uint32_t owner, std::shared_ptr<SubPlanetDetail>& out) {
    return Record(v, owner, Layouts::kMoon, out, &TreeReader::FillMoon);
  }
  bool Zone(const Value& v, std::uint32_t owner, std::shared_ptr<AsteroidData>& out) {
    return Record(v, owner, Layouts::kZone, out, &TreeReader::FillZone);
  }

  // The common tail of a body's members, starting at member i.
  bool FillBody(std::uint32_t n, std::uint32_t i, MainPlanetDetail& b) {
    if (!Optional(M(n, i), n, Layouts::kListRing, L.ringElement, b.rings, &TreeReader::Ring) ||
        !Optional(M(n, i + 1), n, Layouts::kListMoon, L.moonElement, b.subPlanets, &TreeReader::Moon) ||
        !Optional(M(n, i + 2), n, Layouts::kListZone, L.zoneElement, b.asteroids, &TreeReader::Zone))
      return false;
    b.size = Float(n, i + 4);
    b.selfRotateSpeed = Float(n, i + 6);
    b.shapeFixed = Int(n, i + 7);
    return Type(n, i + 3, b.type) && Ax(n, i + 5, b.axis) &&
           Record(M(n, i + 8), n, Layouts::kParameter, b.parameter, &TreeReader::FillParameter);
  }

  bool IsBody(std::uint32_t n) {
    const Layouts::Kind k = KindOf(n);
    return k >= Layouts::kSun && k <= Layouts::kBlackHole;
  }

  template <typename T> bool Make(std::uint32_t n, std::shared_ptr<MainPlanetDetail>& out, T*& body) {
    auto p = std::make_shared<T>();
    body = p.get();
    made[n] = p;
    out = std::move(p);
    return true;
  }

  bool Body(const Value& v, std::uint32_t owner, std::shared_ptr<MainPlanetDetail>& out) {
    if (!v.IsNode()) return Fail(owner, "missing body");
    const std::uint32_t n = v.node;
    if (IsBody(n) && made[n]) {
      out = std::static_pointer_cast<MainPlanetDetail>(made[n]);
      return true;
    }
    if (IsClass(n, Layouts::kSun)) {
      SunDetail* s = nullptr;
      Make(n, out, s);
      s->color = Int(n, 0);
      return FillBody(n, 1, *s);
    }
    if (IsClass(n, Layouts::kGas)) {
      GasPlanetDetail* p = nullptr;
      Make(n, out, p);
      p->textureNumber = Int(n, 0);
      p->mainColorScale = Float(n, 3);
      p->brightness = Float(n, 4);
      p->emissionLevel = Float(n, 6);
      return Col(n, 1, p->mainColor) && Col(n, 2, p->groundColor) && Col(n, 5, p->emissionColor) && FillBody(n, 7, *p);
    }
    if (IsClass(n, Layouts::kRock)) {
      RockPlanetDetail* p = nullptr;
      Make(n, out, p);
      p->aplhaMaskNumber = Int(n, 0);
      p->mainBodysize = Float(n, 1);
      p->mainColorShift = Float(n, 4);
      p->textureNumber = Int(n, 5);
      p->emissionLevel = Float(n, 8);
      return Col(n, 2, p->mainColor) && Col(n, 3, p->groundColor) && Col(n, 6, p->emissionColor) &&
             Col(n, 7, p->emissionDeepColor) && FillBody(n, 9, *p);
    }
    if (IsClass(n, Layouts::kForming)) {
      FormingPlanetDetail* p = nullptr;
      Make(n, out, p);
      p->formingMass = Int(n, 0);
      p->targetPlanet = Int(n, 1);
      return FillBody(n, 2, *p);
    }
    if (IsClass(n, Layouts::kNeutron)) {
      NeutronDetail* p = nullptr;
      Make(n, out, p);
      p->beamPower = Int(n, 0);
      p->beamRate = Float(n, 1);
      p->beamLength = Float(n, 2);
      return Col(n, 3, p->beamColor) && FillBody(n, 4, *p);
    }
    if (IsClass(n, Layouts::kBlackHole)) {
      BlackHoleDetail* p = nullptr;
      Make(n, out, p);
      p->imageSize = Float(n, 0);
      return FillBody(n, 1, *p);
    }
    return Fail(n, "not a body record of a known kind");
  }

  template <typename T>
  bool Optional(const Value& v, std::uint32_t owner, Layouts::Kind kind, const TypeSpec& element,
                std::optional<List<T>>& out,
                bool (TreeReader::*item)(const Value&, std::uint32_t, std::shared_ptr<T>&)) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    out.emplace();
    return ListOf(v, owner, kind, element, *out, item);
  }

  // A generic list: its backing array of the item type, the count within the array, every counted item set.
  template <typename T>
  bool ListOf(const Value& v, std::uint32_t owner, Layouts::Kind kind, const TypeSpec& element, List<T>& out,
              bool (TreeReader::*item)(const Value&, std::uint32_t, std::shared_ptr<T>&)) {
    if (!v.IsNode() || !IsClass(v.node, kind)) return Fail(owner, fmt::format("not a {}", Shown(kind)));
    const std::uint32_t n = v.node;
    const Value& items = M(n, 0);
    if (!items.IsNode() || !IsArrayOf(items.node, element)) return Fail(n, "list without its backing array");
    const std::int32_t size = Int(n, 1);
    const nrbf::Node& array = g.nodes[items.node];
    if (size < 0 || static_cast<std::uint32_t>(size) > array.count)
      return Fail(n, fmt::format("list count {} outside its array of {}", size, array.count));
    out.resize(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i)
      if (!(this->*item)(g.Member(items.node, static_cast<std::uint32_t>(i)), items.node,
                         out[static_cast<std::size_t>(i)]))
        return false;
    return true;
  }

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

  bool OrbitItem(const Value& v, std::uint32_t owner, std::shared_ptr<OrbitDetail>& out) {
    return Record(v, owner, Layouts::kOrbit, out, &TreeReader::FillOrbit);
  }

  bool ReadRoot(SolarData& data) {
    const std::uint32_t root = g.root;
    if (!IsClass(root, Layouts::kSolarData)) return Fail(root, "the root is not a SolarData");
    const Value& orbits = M(root, 0);
    const Value& planets = M(root, 1);
    if (!orbits.IsNode() || !IsArrayOf(orbits.node, L.orbitElement)) return Fail(root, "orbits is not an orbit array");
    if (!planets.IsNode() || !IsArrayOf(planets.node, L.orbitListElement))
      return Fail(root, "orbitPlanets is not an array of body lists");
    const std::uint32_t count = g.nodes[orbits.node].count;
    if (g.nodes[planets.node].count != count) return Fail(planets.node, "orbitPlanets and orbits differ in length");
    data.orbits.resize(count);
    data.orbitPlanets.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!OrbitItem(g.Member(orbits.node, i), orbits.node, data.orbits[i])) return false;
      if (!ListOf(g.Member(planets.node, i), planets.node, Layouts::kListBody, L.bodyElement, data.orbitPlanets[i],
                  &TreeReader::Body))
        return false;
    }
    return Optional(M(root, 2), root, Layouts::kListZone, L.zoneElement, data.asteroids, &TreeReader::Zone);
  }

  const nrbf::Graph& g;
  const Layouts& L;
  std::string error_;
  static constexpr std::uint8_t kUnknown = 0xff;
  static constexpr std::size_t kFew = 32;
  std::vector<std::pair<const ClassInfo*, Layouts::Kind>> fewKinds;
  std::unordered_map<const ClassInfo*, Layouts::Kind> kinds;
  std::vector<std::pair<const TypeSpec*, const TypeSpec*>> sameElements; // element types found to match
  std::vector<std::uint8_t> nodeKinds;                                   // per node: its class kind, once looked up
  std::vector<std::shared_ptr<void>> made;                               // per node: the record made from it
};

} // namespace

std::string SaveFormat::LibraryName() {
  std::lock_guard lock(settingsMutex);
  return libraryName;
}

void SaveFormat::SetLibraryName(std::string name) {
  std::lock_guard lock(settingsMutex);
  libraryName = std::move(name);
}

std::string SaveFormat::Write(const SolarData& data, std::string_view name) {
  const Layouts& layouts = Layouts::For(FullLibraryName(name.empty() ? LibraryName() : std::string(name)));
  const nrbf::Graph graph = GraphBuilder(layouts).Build(data);
  return nrbf::Write(graph);
}

std::optional<SolarData> SaveFormat::Read(std::string_view bytes, std::string* error) {
  return ReadStream<SolarData, TreeReader>(bytes, SaveLimits(), error);
}

} // namespace game
