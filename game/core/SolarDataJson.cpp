#include "game/core/SolarDataJson.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace game {
namespace {

using namespace GameDefine;

// Numbers parsed as 32-bit floats straight from their text, so a printed float reads back to the same value.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The fields of each record, in the order they are printed; one visitor prints them, another reads them.
template <typename V, typename R> void OrbitFields(V& v, R& o) {
  v.Int("numberOfSlot", o.numberOfSlot);
  v.Int("direction", o.direction);
  v.Float("radius", o.radius);
  v.Ax("axis", o.axis);
}
template <typename V, typename R> void ParameterFields(V& v, R& p) {
  v.Int("mass", p.mass);
  v.Int("HP", p.HP);
  v.Int("AbsorbIndex", p.AbsorbIndex);
  v.Int("FormingType", p.FormingType);
  v.Int("lifeLevel", p.lifeLevel);
}
template <typename V, typename R> void RingFields(V& v, R& r) {
  v.Ax("axis", r.axis);
  v.Col("mainColor", r.mainColor);
  v.Col("groundColor", r.groundColor);
  v.Float("mainColorScale", r.mainColorScale);
  v.Float("brightness", r.brightness);
}
template <typename V, typename R> void MoonFields(V& v, R& m) {
  v.Type("type", m.type);
  v.Int("mass", m.mass);
  v.Float("size", m.size);
  v.Ax("axis", m.axis);
  v.Float("selfRotateSpeed", m.selfRotateSpeed);
  v.Col("mainColor", m.mainColor);
  v.Float("revolutionSpeed", m.revolutionSpeed);
  v.Ax("orbitAxis", m.orbitAxis);
}
template <typename V, typename R> void ZoneFields(V& v, R& z) {
  v.Ax("axis", z.axis);
  v.Int("index", z.index);
  v.Int("planeType", z.planeType);
  v.Float("radius", z.radius);
  v.Float("speed", z.speed);
  v.Int("amount", z.amount);
  v.Int("mass", z.mass);
  v.Int("targetMass", z.targetMass);
  v.Int("growing", z.growing);
}
template <typename V, typename R> void BodyFields(V& v, R& b) {
  v.Type("type", b.type);
  v.Float("size", b.size);
  v.Ax("axis", b.axis);
  v.Float("selfRotateSpeed", b.selfRotateSpeed);
  v.Int("shapeFixed", b.shapeFixed);
  v.Rec("parameter", b.parameter);
  v.OptList("rings", b.rings);
  v.OptList("subPlanets", b.subPlanets);
  v.OptList("asteroids", b.asteroids);
}
template <typename V, typename R> void SunFields(V& v, R& s) { v.Int("color", s.color); }
template <typename V, typename R> void GasFields(V& v, R& g) {
  v.Int("textureNumber", g.textureNumber);
  v.Col("mainColor", g.mainColor);
  v.Col("groundColor", g.groundColor);
  v.Float("mainColorScale", g.mainColorScale);
  v.Float("brightness", g.brightness);
  v.Col("emissionColor", g.emissionColor);
  v.Float("emissionLevel", g.emissionLevel);
}
template <typename V, typename R> void RockFields(V& v, R& r) {
  v.Int("aplhaMaskNumber", r.aplhaMaskNumber);
  v.Float("mainBodysize", r.mainBodysize);
  v.Col("mainColor", r.mainColor);
  v.Col("groundColor", r.groundColor);
  v.Float("mainColorShift", r.mainColorShift);
  v.Int("textureNumber", r.textureNumber);
  v.Col("emissionColor", r.emissionColor);
  v.Col("emissionDeepColor", r.emissionDeepColor);
  v.Float("emissionLevel", r.emissionLevel);
}
template <typename V, typename R> void FormingFields(V& v, R& f) {
  v.Int("formingMass", f.formingMass);
  v.Int("targetPlanet", f.targetPlanet);
}
template <typename V, typename R> void NeutronFields(V& v, R& n) {
  v.Int("beamPower", n.beamPower);
  v.Float("beamRate", n.beamRate);
  v.Float("beamLength", n.beamLength);
  v.Col("beamColor", n.beamColor);
}
template <typename V, typename R> void BlackHoleFields(V& v, R& b) { v.Float("imageSize", b.imageSize); }

template <typename T> constexpr const char* TypeName();
template <> constexpr const char* TypeName<OrbitDetail>() { return "OrbitDetail"; }
template <> constexpr const char* TypeName<GameParameter>() { return "GameParameter"; }
template <> constexpr const char* TypeName<RingDetail>() { return "RingDetail"; }
template <> constexpr const char* TypeName<SubPlanetDetail>() { return "SubPlanetDetail"; }
template <> constexpr const char* TypeName<AsteroidData>() { return "AsteroidData"; }
template <> constexpr const char* TypeName<MainPlanetDetail>() { return "MainPlanetDetail"; }

std::string FloatText(float f) {
  if (std::isnan(f)) return fmt::format("\"NaN:0x{:08x}\"", std::bit_cast<std::uint32_t>(f));
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  std::string s = fmt::format("{}", f); // shortest text that reads back to the same float
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// ---------------------------------------------------------------------------------------------------------------

class Dumper {
public:
  std::string Run(const SolarData& data) {
    Count(data);
    out_ += "{";
    ++depth_;
    Key("$type");
    out_ += "\"SolarData\"";
    Key("orbits");
    Array(data.orbits, [&](const std::shared_ptr<OrbitDetail>& o) { Record(o); });
    Key("orbitPlanets");
    Array(data.orbitPlanets, [&](const List<MainPlanetDetail>& l) { ListItems(l); });
    OptList("asteroids", data.asteroids);
    --depth_;
    out_ += "\n}\n";
    return std::move(out_);
  }

  void Int(const char* name, std::int32_t v) {
    Key(name);
    out_ += fmt::format("{}", v);
  }
  void Float(const char* name, float v) {
    Key(name);
    out_ += FloatText(v);
  }
  void Type(const char* name, PlanetType t) { Int(name, static_cast<std::int32_t>(t)); }
  void Ax(const char* name, const Axis& a) {
    Key(name);
    out_ += fmt::format("{{\"x\": {}, \"y\": {}, \"z\": {}}}", FloatText(a.x), FloatText(a.y), FloatText(a.z));
  }
  void Col(const char* name, const PlanetColor& c) {
    Key(name);
    out_ += fmt::format("{{\"r\": {}, \"g\": {}, \"b\": {}, \"a\": {}}}", FloatText(c.r), FloatText(c.g),
                        FloatText(c.b), FloatText(c.a));
  }
  template <typename T> void Rec(const char* name, const std::shared_ptr<T>& r) {
    Key(name);
    Record(r);
  }
  template <typename T> void OptList(const char* name, const std::optional<List<T>>& l) {
    Key(name);
    if (!l) {
      out_ += "null";
    } else {
      ListItems(*l);
    }
  }

private:
  // Records met more than once get ids, in the order they are printed.
  void Seen(const void* p) {
    if (p) ++uses_[p];
  }
  template <typename T> void CountList(const std::optional<List<T>>& l) {
    if (l)
      for (const auto& r : *l) Seen(r.get());
  }
  void Count(const SolarData& data) {
    for (const auto& o : data.orbits) Seen(o.get());
    for (const auto& l : data.orbitPlanets)
      for (const auto& b : l) {
        Seen(b.get());
        if (!b || uses_[b.get()] > 1) continue;
        Seen(b->parameter.get());
        CountList(b->rings);
        CountList(b->subPlanets);
        CountList(b->asteroids);
      }
    CountList(data.asteroids);
  }

  void Key(const char* name) {
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += fmt::format("\"{}\": ", name);
  }

  template <typename C, typename F> void Array(const C& items, F&& each) {
    if (items.empty()) {
      out_ += "[]";
      return;
    }
    out_ += "[";
    ++depth_;
    bool first = true;
    for (const auto& item : items) {
      out_ += first ? "\n" : ",\n";
      first = false;
      out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
      each(item);
    }
    --depth_;
    out_ += "\n";
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "]";
  }
  template <typename T> void ListItems(const List<T>& l) {
    Array(l, [&](const std::shared_ptr<T>& r) { Record(r); });
  }

  // Opens a record's object; false when the record was printed before (then {"$ref": N} is written instead).
  bool Open(const void* p, const char* type) {
    if (auto it = ids_.find(p); it != ids_.end()) {
      out_ += fmt::format("{{\"$ref\": {}}}", it->second);
      return false;
    }
    out_ += "{";
    ++depth_;
    first_ = true;
    Key("$type");
    out_ += fmt::format("\"{}\"", type);
    if (uses_[p] > 1) {
      const int id = static_cast<int>(ids_.size()) + 1;
      ids_.emplace(p, id);
      Key("$id");
      out_ += fmt::format("{}", id);
    }
    return true;
  }
  void Close() {
    --depth_;
    out_ += "\n";
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "}";
    first_ = false;
  }

  template <typename T, typename F> void Fields(const std::shared_ptr<T>& r, const char* type, F&& fields) {
    if (!r) {
      out_ += "null";
      return;
    }
    if (!Open(r.get(), type)) return;
    fields(*r);
    Close();
  }

  void Record(const std::shared_ptr<OrbitDetail>& r) {
    Fields(r, "OrbitDetail", [&](const OrbitDetail& o) { OrbitFields(*this, o); });
  }
  void Record(const std::shared_ptr<GameParameter>& r) {
    Fields(r, "GameParameter", [&](const GameParameter& p) { ParameterFields(*this, p); });
  }
  void Record(const std::shared_ptr<RingDetail>& r) {
    Fields(r, "RingDetail", [&](const RingDetail& x) { RingFields(*this, x); });
  }
  void Record(const std::shared_ptr<SubPlanetDetail>& r) {
    Fields(r, "SubPlanetDetail", [&](const SubPlanetDetail& x) { MoonFields(*this, x); });
  }
  void Record(const std::shared_ptr<AsteroidData>& r) {
    Fields(r, "AsteroidData", [&](const AsteroidData& x) { ZoneFields(*this, x); });
  }
  template <typename K, typename F> bool Kind(const MainPlanetDetail& b, const char* name, F&& own) {
    auto* k = dynamic_cast<const K*>(&b);
    if (!k) return false;
    if (!Open(&b, name)) return true;
    BodyFields(*this, b);
    own(*k);
    Close();
    return true;
  }
  void Record(const std::shared_ptr<MainPlanetDetail>& r) {
    if (!r) {
      out_ += "null";
      return;
    }
    const MainPlanetDetail& b = *r;
    if (Kind<SunDetail>(b, "SunDetail", [&](const SunDetail& s) { SunFields(*this, s); })) return;
    if (Kind<GasPlanetDetail>(b, "GasPlanetDetail", [&](const GasPlanetDetail& s) { GasFields(*this, s); })) return;
    if (Kind<RockPlanetDetail>(b, "RockPlanetDetail", [&](const RockPlanetDetail& s) { RockFields(*this, s); })) return;
    if (Kind<FormingPlanetDetail>(b, "FormingPlanetDetail",
                                  [&](const FormingPlanetDetail& s) { FormingFields(*this, s); }))
      return;
    if (Kind<NeutronDetail>(b, "NeutronDetail", [&](const NeutronDetail& s) { NeutronFields(*this, s); })) return;
    if (Kind<BlackHoleDetail>(b, "BlackHoleDetail", [&](const BlackHoleDetail& s) { BlackHoleFields(*this, s); }))
      return;
    Kind<MainPlanetDetail>(b, "MainPlanetDetail", [](const MainPlanetDetail&) {});
  }

  std::string out_;
  int depth_ = 0;
  bool first_ = true;
  std::unordered_map<const void*, int> uses_;
  std::unordered_map<const void*, int> ids_;
};

// ---------------------------------------------------------------------------------------------------------------

class Parser {
public:
  std::optional<SolarData> Run(const Json& j, std::string& error) {
    SolarData data;
    if (Root(j, data)) return data;
    error = error_.empty() ? "invalid tree" : error_;
    return std::nullopt;
  }

  // Field visitors: read field name of the current object into the record.
  void Int(const char* name, std::int32_t& v) {
    const Json* f = Field(name);
    if (!f) return;
    if (!f->is_number_integer() || f->get<std::int64_t>() < INT32_MIN || f->get<std::int64_t>() > INT32_MAX)
      return Fail(name, "is not a 32-bit integer");
    v = static_cast<std::int32_t>(f->get<std::int64_t>());
  }
  void Float(const char* name, float& v) {
    const Json* f = Field(name);
    if (f) ReadFloat(*f, name, v);
  }
  void Type(const char* name, PlanetType& t) {
    std::int32_t v = 0;
    Int(name, v);
    t = static_cast<PlanetType>(v);
  }
  void Ax(const char* name, Axis& a) {
    const Json* f = Field(name);
    if (!f) return;
    Plain(*f, name, {"x", "y", "z"}, {&a.x, &a.y, &a.z});
  }
  void Col(const char* name, PlanetColor& c) {
    const Json* f = Field(name);
    if (!f) return;
    Plain(*f, name, {"r", "g", "b", "a"}, {&c.r, &c.g, &c.b, &c.a});
  }
  template <typename T> void Rec(const char* name, std::shared_ptr<T>& r) {
    const Json* f = Field(name);
    if (!f) return;
    Scope scope(*this, name);
    if (f->is_null()) return Fail("", "must not be null");
    Record(*f, r);
  }
  template <typename T> void OptList(const char* name, std::optional<List<T>>& l) {
    const Json* f = Field(name);
    if (!f) return;
    Scope scope(*this, name);
    if (f->is_null()) {
      l.reset();
      return;
    }
    l.emplace();
    ListItems(*f, *l);
  }

private:
  struct Scope {
    Scope(Parser& p, std::string part) : parser(p), saved(p.path_.size()) {
      if (!parser.path_.empty() && part[0] != '[') parser.path_ += '.';
      parser.path_ += part;
    }
    ~Scope() { parser.path_.resize(saved); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Parser& parser;
    std::size_t saved;
  };

  void Fail(std::string_view name, std::string_view what) {
    if (!error_.empty()) return;
    std::string at = path_;
    if (!name.empty()) at += (at.empty() ? "" : ".") + std::string(name);
    error_ = fmt::format("{}: {}", at.empty() ? "top" : at, what);
  }
  bool Ok() const { return error_.empty(); }

  const Json* Field(const char* name) {
    if (!Ok() || !object_) return nullptr;
    auto it = object_->find(name);
    if (it == object_->end()) {
      Fail(name, "is missing");
      return nullptr;
    }
    ++used_;
    return &*it;
  }

  void ReadFloat(const Json& f, std::string_view name, float& v) {
    if (f.is_number_float()) {
      v = f.get<float>();
    } else if (f.is_number_integer()) {
      v = static_cast<float>(f.get<std::int64_t>());
    } else if (f.is_string()) {
      const std::string& s = f.get_ref<const std::string&>();
      std::uint32_t bits = 0;
      if (s == "Infinity") {
        v = INFINITY;
      } else if (s == "-Infinity") {
        v = -INFINITY;
      } else if (s.size() == 14 && s.rfind("NaN:0x", 0) == 0 && std::sscanf(s.c_str() + 6, "%8x", &bits) == 1 &&
                 std::isnan(std::bit_cast<float>(bits))) {
        v = std::bit_cast<float>(bits);
      } else {
        Fail(name, "is not a number");
      }
    } else {
      Fail(name, "is not a number");
    }
  }

  void Plain(const Json& f, std::string_view name, std::initializer_list<const char*> keys,
             std::initializer_list<float*> out) {
    if (!f.is_object() || f.size() != keys.size()) return Fail(name, "must be an object of its fields");
    Scope scope(*this, std::string(name));
    auto o = out.begin();
    for (const char* k : keys) {
      auto it = f.find(k);
      if (it == f.end()) return Fail(k, "is missing");
      ReadFloat(*it, k, **o++);
    }
  }

  // Reads the fields of one class record object: $type checked by the caller, every key used exactly once.
  template <typename F> void Object(const Json& j, F&& fields) {
    const Json* savedObject = object_;
    const std::size_t savedUsed = used_;
    object_ = &j;
    used_ = 1 + (j.contains("$id") ? 1 : 0);
    fields();
    if (Ok() && used_ != j.size()) Fail("", "has keys that are not fields of its record");
    object_ = savedObject;
    used_ = savedUsed;
  }

  // Handles "$ref" and "$id". Returns true when the record was resolved from a reference (or failed).
  template <typename T> bool Shared(const Json& j, std::shared_ptr<T>& r, const char* kind) {
    if (auto ref = j.find("$ref"); ref != j.end()) {
      if (j.size() != 1 || !ref->is_number_integer()) {
        Fail("", "a reference is {\"$ref\": id} alone");
        return true;
      }
      auto it = ids_.find(ref->get<std::int64_t>());
      if (it == ids_.end()) {
        Fail("$ref", "refers to no earlier $id");
      } else if (it->second.kind != kind) {
        Fail("$ref", fmt::format("refers to a record that is not a {}", kind));
      } else {
        r = std::static_pointer_cast<T>(it->second.record);
      }
      return true;
    }
    return false;
  }
  template <typename T> void Remember(const Json& j, const std::shared_ptr<T>& r, const char* kind) {
    auto id = j.find("$id");
    if (id == j.end()) return;
    if (!id->is_number_integer()) return Fail("$id", "is not an integer");
    if (!ids_.emplace(id->get<std::int64_t>(), Made{kind, r}).second) Fail("$id", "is used twice");
  }

  std::string TypeOf(const Json& j) {
    auto t = j.find("$type");
    if (t == j.end() || !t->is_string()) return {};
    return t->get<std::string>();
  }

  template <typename T, typename F> void Simple(const Json& j, std::shared_ptr<T>& r, F&& fields) {
    if (!j.is_object()) return Fail("", "must be a record object");
    if (Shared(j, r, TypeName<T>())) return;
    if (TypeOf(j) != TypeName<T>()) return Fail("$type", fmt::format("must be \"{}\"", TypeName<T>()));
    r = std::make_shared<T>();
    Remember(j, r, TypeName<T>());
    Object(j, [&] { fields(*r); });
  }

  void Record(const Json& j, std::shared_ptr<OrbitDetail>& r) {
    Simple(j, r, [&](OrbitDetail& o) { OrbitFields(*this, o); });
  }
  void Record(const Json& j, std::shared_ptr<GameParameter>& r) {
    Simple(j, r, [&](GameParameter& p) { ParameterFields(*this, p); });
  }
  void Record(const Json& j, std::shared_ptr<RingDetail>& r) {
    Simple(j, r, [&](RingDetail& x) { RingFields(*this, x); });
  }
  void Record(const Json& j, std::shared_ptr<SubPlanetDetail>& r) {
    Simple(j, r, [&](SubPlanetDetail& x) { MoonFields(*this, x); });
  }
  void Record(const Json& j, std::shared_ptr<AsteroidData>& r) {
    Simple(j, r, [&](AsteroidData& x) { ZoneFields(*this, x); });
  }

  template <typename K, typename F> void Body(const Json& j, std::shared_ptr<MainPlanetDetail>& r, F&& own) {
    auto k = std::make_shared<K>();
    r = k;
    Remember(j, r, "MainPlanetDetail");
    Object(j, [&] {
      BodyFields(*this, *k);
      own(*k);
    });
  }
  void Record(const Json& j, std::shared_ptr<MainPlanetDetail>& r) {
    if (!j.is_object()) return Fail("", "must be a record object");
    if (Shared(j, r, "MainPlanetDetail")) return;
    const std::string type = TypeOf(j);
    if (type == "SunDetail") return Body<SunDetail>(j, r, [&](SunDetail& s) { SunFields(*this, s); });
    if (type == "GasPlanetDetail") return Body<GasPlanetDetail>(j, r, [&](GasPlanetDetail& s) { GasFields(*this, s); });
    if (type == "RockPlanetDetail")
      return Body<RockPlanetDetail>(j, r, [&](RockPlanetDetail& s) { RockFields(*this, s); });
    if (type == "FormingPlanetDetail")
      return Body<FormingPlanetDetail>(j, r, [&](FormingPlanetDetail& s) { FormingFields(*this, s); });
    if (type == "NeutronDetail") return Body<NeutronDetail>(j, r, [&](NeutronDetail& s) { NeutronFields(*this, s); });
    if (type == "BlackHoleDetail")
      return Body<BlackHoleDetail>(j, r, [&](BlackHoleDetail& s) { BlackHoleFields(*this, s); });
    Fail("$type", "must be one of the six body kinds");
  }

  template <typename T> void ListItems(const Json& j, List<T>& out) {
    if (!j.is_array()) return Fail("", "must be an array");
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size() && Ok(); ++i) {
      Scope scope(*this, fmt::format("[{}]", i));
      if (j[i].is_null()) return Fail("", "must not be null");
      Record(j[i], out[i]);
    }
  }

  bool Root(const Json& j, SolarData& data) {
    if (!j.is_object() || TypeOf(j) != "SolarData") {
      Fail("", "must be an object with \"$type\": \"SolarData\"");
      return false;
    }
    Object(j, [&] {
      const Json* orbits = Field("orbits");
      const Json* planets = Field("orbitPlanets");
      if (!orbits || !planets) return;
      {
        Scope scope(*this, "orbits");
        ListItems(*orbits, data.orbits);
      }
      {
        Scope scope(*this, "orbitPlanets");
        if (!planets->is_array()) return Fail("", "must be an array");
        if (planets->size() != data.orbits.size()) return Fail("", "must be as long as orbits");
        data.orbitPlanets.resize(planets->size());
        for (std::size_t i = 0; i < planets->size() && Ok(); ++i) {
          Scope item(*this, fmt::format("[{}]", i));
          ListItems((*planets)[i], data.orbitPlanets[i]);
        }
      }
      OptList("asteroids", data.asteroids);
    });
    return Ok();
  }

  struct Made {
    const char* kind;
    std::shared_ptr<void> record;
  };

  std::string error_;
  std::string path_;
  const Json* object_ = nullptr;
  std::size_t used_ = 0;
  std::map<std::int64_t, Made> ids_;
};

} // namespace

std::string SolarDataJson::Dump(const SolarData& data) { return Dumper().Run(data); }

std::optional<SolarData> SolarDataJson::Parse(std::string_view text, std::string* error) {
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  std::string why;
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  std::optional<SolarData> data = Parser().Run(j, why);
  if (!data && error) *error = why;
  return data;
}

} // namespace game
