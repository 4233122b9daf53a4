#include "engine/platform/Prefs.h"

#include "engine/core/Runtime.h"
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
#include <optional>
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

Store& TheStore() { return Runtime::Current().State<Store>(); }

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

// What could be read of a preference file that is not strict JSON but is still one whole object (a hand edit left
// a comment, a NaN, a stray word or text after the closing brace): its "key": value pairs one by one, each passed
// over up to the next comma or line end when it does not read. Nothing when the text is no object or has no closing
// brace (cut short, so nothing in it is trusted).
struct Salvage {
  std::vector<std::pair<std::string, json>> pairs;
  int passedOver = 0; // pieces of text that could not be read
};

std::optional<Salvage> SalvageObject(std::string_view text) {
  Salvage out;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpaceAndComments = [&] {
    while (i < n) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++i;
      } else if (text.substr(i, 2) == "//" || c == '#') {
        while (i < n && text[i] != '\n') ++i;
      } else if (text.substr(i, 2) == "/*") {
        const std::size_t end = text.find("*/", i + 2);
        i = end == std::string_view::npos ? n : end + 2;
      } else {
        break;
      }
    }
  };
  // A JSON string token starting at i (a quote); its end, or npos when it is not closed on its line.
  auto stringEnd = [&](std::size_t from) {
    for (std::size_t j = from + 1; j < n; ++j) {
      if (text[j] == '\\') {
        ++j;
      } else if (text[j] == '"') {
        return j + 1;
      } else if (text[j] == '\n') {
        return std::string_view::npos;
      }
    }
    return std::string_view::npos;
  };
  // Passes over a piece that does not read, up to the next comma, line end, closing brace or quote (a stray word
  // before a good pair costs only itself).
  auto passOver = [&] {
    ++out.passedOver;
    if (i < n) ++i;
    while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '}' && text[i] != '"') ++i;
  };
  skipSpaceAndComments();
  if (i >= n || text[i] != '{') return std::nullopt;
  ++i;
  while (true) {
    skipSpaceAndComments();
    if (i >= n) return std::nullopt; // no closing brace: cut short
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text[i] == '}') {
      ++i;
      skipSpaceAndComments();
      if (i < n) ++out.passedOver; // text after the object
      return out;
    }
    if (text[i] != '"') {
      passOver();
      continue;
    }
    const std::size_t keyEnd = stringEnd(i);
    if (keyEnd == std::string_view::npos) {
      passOver();
      continue;
    }
    const json key = json::parse(text.substr(i, keyEnd - i), nullptr, false);
    i = keyEnd;
    skipSpaceAndComments();
    if (!key.is_string() || i >= n || text[i] != ':') {
      passOver();
      continue;
    }
    ++i;
    skipSpaceAndComments();
    std::size_t valueEnd = i;
    if (i < n && text[i] == '"') {
      valueEnd = stringEnd(i);
    } else {
      while (valueEnd < n && text[valueEnd] != ',' && text[valueEnd] != '}' && text[valueEnd] != '\n') ++valueEnd;
    }
    if (valueEnd == std::string_view::npos) {
      passOver();
      continue;
    }
    json value = json::parse(text.substr(i, valueEnd - i), nullptr, false);
    if (value.is_discarded() || value.is_structured()) {
      passOver();
      continue;
    }
    out.pairs.emplace_back(key.get<std::string>(), std::move(value));
    i = valueEnd;
  }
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
  if (!fs::exists(s.file, ec) && !fs::is_symlink(s.file, ec)) return;

  std::string text, why;
  std::string problem;
  json doc;
  std::optional<Salvage> salvaged;
  if (!Paths::ReadFile(s.file, text, Paths::kTextFileLimit, &why)) {
    // A folder, a pipe or a device in its place, or a file too large: kept aside like a damaged one.
    problem = "cannot be read (" + why + ")";
  } else if (text.empty()) {
    problem = "is empty";
  } else {
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      salvaged = SalvageObject(text);
      if (salvaged && salvaged->pairs.empty()) salvaged.reset();
      if (!salvaged) problem = "is not complete JSON (truncated or damaged)";
    } else if (!doc.is_object()) {
      problem = "is not an object of preference values";
    }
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
  auto take = [&](const std::string& key, const json& j) {
    Value v;
    if (ToValue(j, v))
      s.values.insert_or_assign(key, std::move(v));
    else
      skipped.push_back(key);
  };
  if (salvaged) {
    // Damaged, but one whole object: the values that read are kept (the guarded ones still meet their checksums
    // where they are used), and the file as it was is copied aside.
    for (const auto& [key, j] : salvaged->pairs) take(key, j);
    fs::path aside;
    std::string error;
    const bool kept = KeepAside(s.file, true, aside, error);
    Log::Error("preferences file {} is damaged (not strict JSON): {} value(s) read, {} piece(s) passed over{}; the "
               "file {}",
               s.file.string(), s.values.size(), salvaged->passedOver + static_cast<int>(skipped.size()),
               skipped.empty() ? std::string() : fmt::format(" ({})", fmt::join(skipped, ", ")),
               kept ? "is copied to " + aside.string() : "cannot be copied aside (" + error + ")");
    if (!kept) s.mustNotOverwrite = true;
    s.dirty = true;
    return;
  }
  for (const auto& [key, j] : doc.items()) take(key, j);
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
