#include "engine/platform/Prefs.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <fmt/ranges.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kFileName = "prefs.json";

using Value = std::variant<int, float, std::string>;

struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  // Set when a damaged file could be neither renamed nor copied aside: saving would destroy it.
  bool mustNotOverwrite = false;
  fs::path chosenFile; // from SetFile; empty means the default
  fs::path file;       // the file of the values in memory
  std::map<std::string, Value, std::less<>> values;
};

Store& TheStore() {
  static Store store;
  return store;
}

fs::path DefaultFile() { return Paths::ConfigPath() / kFileName; }

// Keeps a damaged file under a name of its own. Renames when the store will not use the file's content any more,
// copies when it keeps part of it (the file stays in place until the next Save replaces it).
bool KeepAside(const fs::path& file, bool copy, fs::path& aside, std::string& error) {
  aside = Paths::AsideName(file);
  std::error_code ec;
  if (!copy) {
    fs::rename(file, aside, ec);
    if (!ec) return true;
  }
  fs::copy_file(file, aside, ec);
  if (!ec) return true;
  error = ec.message();
  return false;
}

// Reads one JSON value as a preference value; false for anything the store cannot hold.
bool ToValue(const json& j, Value& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(u);
      return true;
    }
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  return false;
}

// The double whose shortest text is the float's shortest text, so the file shows 0.1 for 0.1f and reads back to
// the same float.
double FloatForJson(float f) {
  const std::string shortest = fmt::format("{}", f);
  const double d = std::strtod(shortest.c_str(), nullptr);
  return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

void LoadLocked(Store& s) {
  s.loaded = true;
  s.dirty = false;
  s.mustNotOverwrite = false;
  s.values.clear();
  s.file = s.chosenFile.empty() ? DefaultFile() : s.chosenFile;

  std::error_code ec;
  if (!fs::exists(s.file, ec)) return;

  std::string text;
  std::string problem;
  json doc;
  if (!Paths::ReadFile(s.file, text)) {
    problem = "cannot be read";
  } else if (text.empty()) {
    problem = "is empty";
  } else {
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded())
      problem = "is not complete JSON (truncated or damaged)";
    else if (!doc.is_object())
      problem = "is not an object of preference values";
  }

  if (!problem.empty()) {
    fs::path aside;
    std::string error;
    if (KeepAside(s.file, false, aside, error)) {
      Log::Error("preferences file {} {}; starting with empty preferences, the file is kept as {}", s.file.string(),
                 problem, aside.string());
    } else {
      s.mustNotOverwrite = true;
      Log::Error("preferences file {} {}; starting with empty preferences, and the file cannot be kept aside ({}) "
                 "so it will not be overwritten",
                 s.file.string(), problem, error);
    }
    s.dirty = true;
    return;
  }

  std::vector<std::string> skipped;
  for (const auto& [key, j] : doc.items()) {
    Value v;
    if (ToValue(j, v))
      s.values.emplace(key, std::move(v));
    else
      skipped.push_back(key);
  }
  if (!skipped.empty()) {
    // Keep what can be read, and a copy of the file as it was, since the next Save drops the odd values.
    fs::path aside;
    std::string error;
    const bool kept = KeepAside(s.file, true, aside, error);
    Log::Error("preferences file {}: {} value(s) not an int, a float or a text ignored ({}); the file {}",
               s.file.string(), skipped.size(), fmt::join(skipped, ", "),
               kept ? "is copied to " + aside.string() : "cannot be copied aside (" + error + ")");
    if (!kept) s.mustNotOverwrite = true;
    s.dirty = true;
  }
}

Store& Loaded(std::unique_lock<std::mutex>& lock) {
  Store& s = TheStore();
  lock = std::unique_lock(s.mutex);
  if (!s.loaded) LoadLocked(s);
  return s;
}

template <typename T> T Get(std::string_view key, T defaultValue) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Set(std::string_view key, Value value) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else {
    if (it->second == value) return;
    it->second = std::move(value);
  }
  s.dirty = true;
}
} // namespace

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

bool Prefs::HasKey(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Prefs::DeleteAll() {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

bool Prefs::Save() {
  std::unique_lock<std::mutex> lock;
  Store& s = Loaded(lock);
  std::error_code ec;
  if (!s.dirty && fs::exists(s.file, ec)) return true;
  if (s.mustNotOverwrite) {
    Log::Error("preferences not saved: {} is damaged and could not be kept aside", s.file.string());
    return false;
  }
  json doc = json::object();
  for (const auto& [key, value] : s.values) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      doc[key] = FloatForJson(*f);
    else
      doc[key] = std::get<std::string>(value);
  }
  std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
  text += '\n';
  if (!Paths::WriteFileAtomic(s.file, text)) return false;
  s.dirty = false;
  return true;
}

void Prefs::Reload() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
}

void Prefs::SetFile(const fs::path& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.chosenFile = path;
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
}

fs::path Prefs::File() {
  std::unique_lock<std::mutex> lock;
  return Loaded(lock).file;
}

} // namespace engine
