#include "engine/platform/Settings.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kDefaultsFile = "settings/defaults.json";
constexpr const char* kUserFile = "settings.json";

struct State {
  std::mutex mutex;
  bool loaded = false;
  fs::path chosenAssets;
  fs::path assets;
  bool searched = false;
  json defaults = json::object();
  json user = json::object();
  fs::path userFile;
  std::set<std::string, std::less<>> reported; // keys already logged, so a bad value is reported once
};

State& TheState() { return Runtime::Current().State<State>(); }

bool IsAssetsDir(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kDefaultsFile, ec);
}

fs::path SearchUpward(fs::path from) {
  std::error_code ec;
  from = fs::weakly_canonical(from, ec);
  for (fs::path p = from; !p.empty(); p = p.parent_path()) {
    if (IsAssetsDir(p / "assets")) return p / "assets";
    if (p == p.parent_path()) break;
  }
  return {};
}

fs::path FindAssets(State& s) {
  if (!s.chosenAssets.empty()) return s.chosenAssets;
  if (s.searched) return s.assets;
  s.searched = true;
  if (const char* env = std::getenv("ORBALUNE_ASSETS_DIR"); env && *env) {
    s.assets = fs::path(env);
    if (!IsAssetsDir(s.assets)) Log::Error("ORBALUNE_ASSETS_DIR={} has no {}", env, kDefaultsFile);
    return s.assets;
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path bin = ec ? fs::path() : exe.parent_path();
  // Installed: bin/orbalune beside share/orbalune.
  if (!bin.empty() && IsAssetsDir(bin.parent_path() / "share" / "orbalune"))
    s.assets = fs::weakly_canonical(bin.parent_path() / "share" / "orbalune", ec);
  // A build folder inside the source tree.
  if (s.assets.empty() && !bin.empty()) s.assets = SearchUpward(bin);
#if defined(ORBALUNE_SOURCE_ASSETS) && defined(ORBALUNE_BUILD_ROOT)
  // An executable in its build folder, wherever that is (beside the source tree, or in /tmp): the tree it was built
  // from. A copy of it elsewhere does not count.
  if (s.assets.empty() && !bin.empty()) {
    const fs::path root = fs::weakly_canonical(ORBALUNE_BUILD_ROOT, ec);
    const fs::path here = fs::weakly_canonical(bin, ec);
    const auto [rootEnd, hereEnd] = std::mismatch(root.begin(), root.end(), here.begin(), here.end());
    if (rootEnd == root.end() && IsAssetsDir(ORBALUNE_SOURCE_ASSETS)) s.assets = fs::path(ORBALUNE_SOURCE_ASSETS);
  }
#endif
  const fs::path cwd = fs::current_path(ec);
  if (s.assets.empty()) s.assets = SearchUpward(cwd);
  if (s.assets.empty())
    Log::Error("no assets folder with {} found beside or above the executable ({}) or the working folder ({}); set "
               "ORBALUNE_ASSETS_DIR to the game's assets folder",
               kDefaultsFile, bin.string(), cwd.string());
  return s.assets;
}

// Reads one settings file; an object, or nothing (with one log line naming the file and the fault). A user file whose
// text is damaged is kept aside under a name of its own ("settings.json.bad-1"), as a damaged preference file is, so
// the player can mend it and the next start reads the shipped values without a word.
json ReadObject(const fs::path& file, bool required) {
  std::error_code ec;
  if (!fs::exists(file, ec) && !fs::is_symlink(file, ec)) {
    if (required) Log::Error("settings file {} is missing; built-in fallbacks apply", file.string());
    return json::object();
  }
  std::string text, why;
  if (!Paths::ReadFile(file, text, Paths::kTextFileLimit, &why)) {
    Log::Error("settings file {} cannot be read ({}); it is ignored", file.string(), why);
    return json::object();
  }
  std::string problem;
  try {
    json doc = json::parse(text);
    if (doc.is_object()) return doc;
    problem = "is not a JSON object";
  } catch (const json::exception& e) {
    // A syntax error or a number out of range ("1e999"); the message carries the line and column.
    problem = fmt::format("is damaged ({})", e.what());
  }
  if (required) {
    Log::Error("settings file {} {}; it is ignored", file.string(), problem);
    return json::object();
  }
  const fs::path aside = Paths::AsideName(file);
  fs::rename(file, aside, ec);
  if (ec)
    Log::Error("settings file {} {}; it is ignored (and cannot be kept aside: {})", file.string(), problem,
               ec.message());
  else
    Log::Error("settings file {} {}; the shipped settings apply, the file is kept as {}", file.string(), problem,
               aside.filename().string());
  return json::object();
}

void LoadLocked(State& s) {
  s.loaded = true;
  s.reported.clear();
  const fs::path assets = FindAssets(s);
  s.defaults = assets.empty() ? json::object() : ReadObject(assets / kDefaultsFile, true);
  s.userFile = Paths::ConfigPath() / kUserFile;
  s.user = ReadObject(s.userFile, false);
}

State& Loaded(std::unique_lock<std::mutex>& lock) {
  State& s = TheState();
  lock = std::unique_lock(s.mutex);
  if (!s.loaded) LoadLocked(s);
  return s;
}

const json* Find(const json& root, std::string_view key) {
  const json* node = &root;
  while (true) {
    const size_t dot = key.find('.');
    const std::string_view part = key.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    key.remove_prefix(dot + 1);
  }
}

// Looks a key up, the user's file first. A user value of the wrong kind is reported once and passed over; a key the
// defaults lack is reported once too, since code asking for it is likely mistyped.
template <typename Accept> const json* Lookup(State& s, std::string_view key, bool userFirst, Accept accept) {
  if (userFirst) {
    if (const json* u = Find(s.user, key)) {
      if (accept(*u)) return u;
      if (s.reported.emplace(std::string(key) + "@user").second)
        Log::Warning("settings file {}: \"{}\" has the wrong kind of value ({}); the default is used",
                     s.userFile.string(), key, u->dump());
    }
  }
  if (const json* d = Find(s.defaults, key)) {
    if (accept(*d)) return d;
    if (s.reported.emplace(std::string(key) + "@defaults").second)
      Log::Error("shipped settings: \"{}\" has the wrong kind of value ({})", key, d->dump());
    return nullptr;
  }
  if (s.reported.emplace(std::string(key)).second) Log::Warning("setting \"{}\" is not in the shipped settings", key);
  return nullptr;
}

bool FitsInt(const json& j) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const auto i = j.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}
// A number a float holds (1e300 does not: turning it into one is undefined).
bool FitsFloat(const json& j) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
} // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  const json* j = Lookup(s, key, true, [](const json& v) { return v.is_string(); });
  return j ? j->get<std::string>() : std::string(fallback);
}

std::string Settings::GetDefaultString(std::string_view key, std::string_view fallback) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  const json* j = Lookup(s, key, false, [](const json& v) { return v.is_string(); });
  return j ? j->get<std::string>() : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  const json* j = Lookup(s, key, true, FitsInt);
  return j ? j->get<int>() : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  const json* j = Lookup(s, key, true, FitsFloat);
  return j ? static_cast<float>(j->get<double>()) : fallback;
}

bool Settings::Has(std::string_view key) {
  std::unique_lock<std::mutex> lock;
  State& s = Loaded(lock);
  return Find(s.user, key) || Find(s.defaults, key);
}

fs::path Settings::AssetsDir() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return FindAssets(s);
}

bool Settings::HasAssets() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const fs::path dir = FindAssets(s);
  return !dir.empty() && IsAssetsDir(dir);
}

void Settings::SetAssetsDir(const fs::path& dir) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.chosenAssets = dir;
  s.searched = false;
  s.assets.clear();
  s.loaded = false;
}

void Settings::Reload() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
}

} // namespace engine
