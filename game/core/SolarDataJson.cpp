#include "game/core/SolarDataJson.h"

#include "game/core/RecordSchema.h"
#include "game/core/SaveFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace game {
namespace {

using namespace GameDefine;

// Numbers parsed as 32-bit floats straight from their text, so a printed float reads back to the same value.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// A float's bits and back, for the text form of a NaN (memcpy: the browser build's library has no bit_cast).
std::uint32_t FloatBits(float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
float BitsFloat(std::uint32_t bits) {
  float v = 0.0f;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string FloatText(float f) {
  if (std::isnan(f)) return fmt::format("\"NaN:0x{:08x}\"", FloatBits(f));
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  std::string s = fmt::format("{}", f); // shortest text that reads back to the same float
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// ---------------------------------------------------------------------------------------------------------------

class Dumper {
public:
  std::string Run(const SolarData& data) {
    CountFields(data);
    Open(&data, kShortName<SolarData>);
    Fields(data);
    Close();
    out_ += "\n";
    return std::move(out_);
  }

private:
  // Records met more than once get ids, in the order they are printed. A record's own references are counted once.
  template <typename R> void CountFields(const R& r) {
    ForEachField<R>([&](const auto& f) { Count(r.*f.member); });
  }
  template <typename T> void Count(const T&) {}
  template <typename T> void Count(const std::shared_ptr<T>& r) {
    if (!r || ++uses_[r.get()] > 1) return;
    if constexpr (std::is_same_v<T, MainPlanetDetail>) {
      if (!WithBodyKind(*r, [&](const auto&, const auto& body) { CountFields(body); })) CountFields(*r);
    } else {
      CountFields(*r);
    }
  }
  template <typename T> void Count(const std::optional<T>& r) {
    if (r) Count(*r);
  }
  template <typename E> void Count(const std::vector<E>& items) {
    for (const auto& item : items) Count(item);
  }

  void Key(const char* name) {
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += fmt::format("\"{}\": ", name);
  }

  // Every field of r under its name, bases' fields first.
  template <typename R> void Fields(const R& r) {
    ForEachField<R>([&](const auto& f) {
      Key(f.name);
      Put(r.*f.member);
    });
  }

  void Put(std::int32_t v) { out_ += fmt::format("{}", v); }
  void Put(float v) { out_ += FloatText(v); }
  template <typename T>
  requires std::is_enum_v<T>
  void Put(T v) { Put(static_cast<std::underlying_type_t<T>>(v)); }
  // A value kept inside its record, on one line: {"x": 1.0, "y": 2.0, "z": 3.0}.
  template <HasFields T> void Put(const T& v) {
    out_ += "{";
    const char* separator = "";
    ForEachField<T>([&](const auto& f) {
      out_ += fmt::format("{}\"{}\": ", separator, f.name);
      Put(v.*f.member);
      separator = ", ";
    });
    out_ += "}";
  }
  template <typename T> void Put(const std::optional<T>& v) {
    if (!v) {
      out_ += "null";
    } else {
      Put(*v);
    }
  }
  template <typename E> void Put(const std::vector<E>& items) {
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
      Put(item);
    }
    --depth_;
    out_ += "\n";
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += "]";
  }
  template <typename T> void Put(const std::shared_ptr<T>& r) {
    if (!r) {
      out_ += "null";
      return;
    }
    if constexpr (std::is_same_v<T, MainPlanetDetail>) {
      if (WithBodyKind(*r, [&](const auto& kind, const auto& body) { Record(r.get(), body, kind.name); })) return;
    }
    Record(r.get(), *r, kShortName<T>);
  }

  // The object of record r, known by id (the pointer it is shared by), with $type type.
  template <typename R> void Record(const void* id, const R& r, std::string_view type) {
    if (!Open(id, type)) return;
    Fields(r);
    Close();
  }

  // Opens a record's object; false when the record was printed before (then {"$ref": N} is written instead).
  bool Open(const void* p, std::string_view type) {
    if (auto it = ids_.find(p); it != ids_.end()) {
      out_ += fmt::format("{{\"$ref\": {}}}", it->second);
      return false;
    }
    out_ += "{";
    ++depth_;
    first_ = true;
    Key("$type");
    out_ += fmt::format("\"{}\"", type);
    if (auto use = uses_.find(p); use != uses_.end() && use->second > 1) {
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

  // The value of key name of the current object, counted as used; null (and failed) when it is missing.
  const Json* Find(const char* name) {
    if (!Ok() || !object_) return nullptr;
    auto it = object_->find(name);
    if (it == object_->end()) {
      Fail(name, "is missing");
      return nullptr;
    }
    ++used_;
    return &*it;
  }

  // Counts n values of the file the tree becomes (as the save reader counts them: members of each record, items of
  // each array) and fails at the current path once they pass what a save holds.
  void Values(std::size_t n) {
    values_ += n;
    if (values_ > SaveFormat::kMaxValues && Ok())
      Fail("", fmt::format("the tree has more values than a save holds ({})", SaveFormat::kMaxValues));
  }

  // Reads the fields of one class record object: $type checked by the caller, every key used exactly once.
  template <typename R> void Object(const Json& j, R& r) {
    Values(FieldCount<R>());
    const Json* savedObject = object_;
    const std::size_t savedUsed = used_;
    object_ = &j;
    used_ = 1 + (j.contains("$id") ? 1 : 0);
    ForEachField<R>([&](const auto& f) { Get(f.name, r.*f.member); });
    if (Ok() && used_ != j.size()) Fail("", "has keys that are not fields of its record");
    object_ = savedObject;
    used_ = savedUsed;
  }

  // Field readers: field name of the current object into the record.
  template <typename T> void Get(const char* name, T& v) {
    if (const Json* f = Find(name)) Value(*f, name, v);
  }

  void Value(const Json& f, std::string_view name, std::int32_t& v) {
    std::int64_t n = 0;
    if (!Integer(f, n) || n < INT32_MIN || n > INT32_MAX) return Fail(name, "is not a 32-bit integer");
    v = static_cast<std::int32_t>(n);
  }
  // Any integer JSON holds, an unsigned one beyond 64-bit signed range refused rather than read as negative.
  static bool Integer(const Json& f, std::int64_t& out) {
    if (!f.is_number_integer()) return false;
    if (f.is_number_unsigned()) {
      const auto u = f.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(INT64_MAX)) return false;
      out = static_cast<std::int64_t>(u);
      return true;
    }
    out = f.get<std::int64_t>();
    return true;
  }
  void Value(const Json& f, std::string_view name, float& v) {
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
                 std::isnan(BitsFloat(bits))) {
        v = BitsFloat(bits);
      } else {
        Fail(name, "is not a number");
      }
    } else {
      Fail(name, "is not a number");
    }
  }
  template <typename T>
  requires std::is_enum_v<T>
  void Value(const Json& f, std::string_view name, T& v) {
    Values(1); // a boxed enum: one member
    std::underlying_type_t<T> n = 0;
    Value(f, name, n);
    v = static_cast<T>(n);
  }
  // A value kept inside its record: an object of exactly its fields.
  template <HasFields T> void Value(const Json& f, std::string_view name, T& v) {
    if (!f.is_object() || f.size() != FieldCount<T>()) return Fail(name, "must be an object of its fields");
    Scope scope(*this, std::string(name));
    Values(FieldCount<T>());
    EveryField<T>([&](const auto& field) {
      auto it = f.find(field.name);
      if (it == f.end()) {
        Fail(field.name, "is missing");
        return false;
      }
      Value(*it, field.name, v.*field.member);
      return true;
    });
  }
  template <typename T> void Value(const Json& f, std::string_view name, std::shared_ptr<T>& r) {
    Scope scope(*this, std::string(name));
    Item(f, r);
  }
  template <typename T> void Value(const Json& f, std::string_view name, std::optional<List<T>>& l) {
    Scope scope(*this, std::string(name));
    if (f.is_null()) {
      l.reset();
      return;
    }
    l.emplace();
    Items(f, *l, true);
  }
  template <typename E> void Value(const Json& f, std::string_view name, std::vector<E>& items) {
    Scope scope(*this, std::string(name));
    Items(f, items);
  }

  // An array of records or of lists, every item there, within the save's bounds.
  template <typename E> void Items(const Json& j, std::vector<E>& out, bool list = false) {
    if (!j.is_array()) return Fail("", "must be an array");
    if (j.size() > SaveFormat::kMaxItems)
      return Fail("", fmt::format("has {} items, more than a save holds ({})", j.size(), SaveFormat::kMaxItems));
    if (!list) {
      Values(j.size());
    } else if (!j.empty()) {
      // A list: its three members and its backing array, grown by appending.
      std::size_t capacity = 4;
      while (capacity < j.size()) capacity *= 2;
      Values(3 + capacity);
    } else {
      Values(3);
    }
    if (!Ok()) return;
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size() && Ok(); ++i) {
      Scope scope(*this, fmt::format("[{}]", i));
      Item(j[i], out[i]);
    }
  }
  template <typename T> void Item(const Json& j, List<T>& l) { Items(j, l, true); }
  template <typename T> void Item(const Json& j, std::shared_ptr<T>& r) {
    if (j.is_null()) return Fail("", "must not be null");
    Record(j, r);
  }

  // Handles "$ref" and "$id". Returns true when the record was resolved from a reference (or failed).
  template <typename T> bool Shared(const Json& j, std::shared_ptr<T>& r, std::string_view kind) {
    if (auto ref = j.find("$ref"); ref != j.end()) {
      if (j.size() != 1 || !ref->is_number_integer()) {
        Fail("", "a reference is {\"$ref\": id} alone");
        return true;
      }
      std::int64_t id = 0;
      auto it = Integer(*ref, id) ? ids_.find(id) : ids_.end();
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
  template <typename T> void Remember(const Json& j, const std::shared_ptr<T>& r, std::string_view kind) {
    auto id = j.find("$id");
    if (id == j.end()) return;
    std::int64_t number = 0;
    if (!Integer(*id, number)) return Fail("$id", "is not an integer");
    if (!ids_.emplace(number, Made{kind, r}).second) Fail("$id", "is used twice");
  }

  std::string TypeOf(const Json& j) {
    auto t = j.find("$type");
    if (t == j.end() || !t->is_string()) return {};
    return t->get<std::string>();
  }

  // A record object of class T (for a body, of one of the six kinds), or a reference to one read before.
  template <typename T> void Record(const Json& j, std::shared_ptr<T>& r) {
    constexpr std::string_view kind = kShortName<T>;
    if (!j.is_object()) return Fail("", "must be a record object");
    if (Shared(j, r, kind)) return;
    const std::string type = TypeOf(j);
    if constexpr (std::is_same_v<T, MainPlanetDetail>) {
      const bool known = WithBodyKindNamed(type, [&](const auto& bodyKind) {
        auto body = bodyKind.Make();
        r = body;
        Remember(j, r, kind);
        Object(j, *body);
      });
      if (!known) Fail("$type", "must be one of the six body kinds");
    } else {
      if (type != kind) return Fail("$type", fmt::format("must be \"{}\"", kind));
      r = std::make_shared<T>();
      Remember(j, r, kind);
      Object(j, *r);
    }
  }

  bool Root(const Json& j, SolarData& data) {
    if (!j.is_object() || TypeOf(j) != kShortName<SolarData>) {
      Fail("", "must be an object with \"$type\": \"SolarData\"");
      return false;
    }
    Object(j, data);
    if (Ok() && data.orbitPlanets.size() != data.orbits.size()) Fail("orbitPlanets", "must be as long as orbits");
    return Ok();
  }

  struct Made {
    std::string_view kind;
    std::shared_ptr<void> record;
  };

  std::string error_;
  std::string path_;
  const Json* object_ = nullptr;
  std::size_t used_ = 0;
  std::map<std::int64_t, Made> ids_;
  std::size_t values_ = 0;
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
