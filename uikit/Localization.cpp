/*
 * Keeps one process-wide table of texts by key, the current language and the listeners to tell
 * when it changes. The first lookup loads the shipped files if no load was tried before; Load
 * replaces the table, and LoadEnglish then adds wording for keys the table already has. Get picks
 * the text for a language and falls back to the key itself, so a lookup cannot fail. SetLanguage
 * stores the new language before it calls the listeners, so they already read the new texts.
 */
#include "uikit/Localization.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace uikit {
namespace {
struct Table {
  std::string language = Localization::kEnglish;
  // Pairs are traditional, then simplified. The transparent std::less<> lets find take a
  // string_view without building a string.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> strings;
  std::map<std::string, std::string, std::less<>> english;
  std::map<int, Localization::Listener> listeners;
  int nextListener = 1;
  bool loaded = false; // a table was read (or tried): the shipped one is read on first use otherwise
};

Table& table() {
  static Table t;
  return t;
}
} // namespace

bool Localization::Load(const std::string& path) {
  // Set before reading, so a file that fails is not read again on every lookup. It also stops
  // LoadEnglish, when LoadDefault calls it, from starting LoadDefault again.
  table().loaded = true;
  std::string text, why;
  if (!engine::Paths::ReadFile(path, text, engine::Paths::kTextFileLimit, &why)) {
    engine::Log::Error("localisation: cannot open {}: {}", path, why);
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    engine::Log::Error("localisation: {}: {} (byte {})", path, e.what(), e.byte);
    return false;
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("localisation: {}: {}", path, e.what());
    return false;
  }
  auto& t = table();
  // Cleared only once the file has parsed: an unreadable or malformed file leaves the earlier
  // texts in place, while one without "strings" leaves both maps empty.
  t.strings.clear();
  t.english.clear();
  t.loaded = true;
  const auto strings = doc.find("strings");
  if (strings == doc.end() || !strings->is_object()) {
    engine::Log::Error("localisation: {}: no \"strings\" object", path);
    return false;
  }
  for (const auto& [key, value] : strings->items()) {
    // The array and size tests must come before the element tests. A bad entry is skipped and the
    // rest still load, so Load returns true even then.
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string()) {
      engine::Log::Error("localisation: {}: entry \"{}\" is not [traditional, simplified]", path, key);
      continue;
    }
    t.strings[key] = {value[0].get<std::string>(), value[1].get<std::string>()};
  }
  return true;
}

namespace {
std::optional<nlohmann::json> ReadJson(const std::string& path) {
  // Through the game's reader of outside files: a regular file of a sane size, never a pipe or a device.
  std::string text, why;
  if (!engine::Paths::ReadFile(path, text, engine::Paths::kTextFileLimit, &why)) {
    engine::Log::Error("localisation: cannot read {}: {}", path, why);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("localisation: {}: {}", path, e.what());
    return std::nullopt;
  }
}
} // namespace

bool Localization::LoadEnglish(const std::string& path) {
  // Keys are checked against the table below, so it has to be there first. On a first call this
  // reads both shipped files, and the given file then goes on top.
  if (!table().loaded) LoadDefault();
  const std::optional<nlohmann::json> doc = ReadJson(path);
  if (!doc) return false;
  const auto english = doc->find("english");
  if (english == doc->end() || !english->is_object()) {
    engine::Log::Error("localisation: {}: no \"english\" object", path);
    return false;
  }
  auto& t = table();
  for (const auto& [key, value] : english->items()) {
    // An empty text is refused because Get would return it instead of falling back to the key.
    if (!value.is_string() || value.get<std::string>().empty()) {
      engine::Log::Error("localisation: {}: English of \"{}\" is not a text", path, key);
      continue;
    }
    if (t.strings.find(key) == t.strings.end()) {
      engine::Log::Error("localisation: {}: \"{}\" is not a key of the table", path, key);
      continue;
    }
    t.english[key] = value.get<std::string>();
  }
  return true;
}

// The English file is read only after the strings load. If only the English fails, the result is
// false but the Chinese texts stay usable.
bool Localization::LoadDefault() {
  const std::filesystem::path dir = engine::Settings::AssetsDir() / "i18n";
  if (!Load((dir / "strings.json").string())) return false;
  return LoadEnglish((dir / "english.json").string());
}

const std::string& Localization::language() { return table().language; }

void Localization::SetLanguage(std::string_view lang) {
  auto& t = table();
  std::string next = (lang == kChineseT || lang == kChineseS) ? std::string(lang) : std::string(kEnglish);
  // Setting the language already in use calls no listener.
  if (next == t.language) return;
  t.language = std::move(next);
  // Copy: a listener may remove itself.
  auto listeners = t.listeners;
  // The copy fixes who is called in this round: a listener removed meanwhile is still called, and
  // one added meanwhile waits for the next change.
  for (auto& [id, l] : listeners) l();
}

std::string Localization::Get(std::string_view key) { return Get(key, table().language); }

std::string Localization::Get(std::string_view key, std::string_view lang) {
  if (!table().loaded) LoadDefault();
  const auto& t = table();
  // A Chinese text that is missing falls back to the key, not to the English wording. A language
  // other than the two Chinese ones is looked up as English.
  if (lang == kChineseT || lang == kChineseS) {
    auto it = t.strings.find(key);
    if (it != t.strings.end()) return lang == kChineseT ? it->second.first : it->second.second;
  } else if (auto it = t.english.find(key); it != t.english.end()) {
    return it->second;
  }
  return std::string(key);
}

bool Localization::Has(std::string_view key) {
  if (!table().loaded) LoadDefault();
  return table().strings.find(key) != table().strings.end();
}

std::vector<std::string> Localization::Keys() {
  std::vector<std::string> out;
  for (const auto& [k, v] : table().strings) out.push_back(k);
  return out;
}

// Works in one pass, so braces inside an argument are not expanded. "{0}/{1}" with the single
// argument "3" gives "3/": a number without an argument is dropped, while "{}" and "{x}" are
// copied as they stand.
std::string Localization::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view num = pattern.substr(i + 1, close - i - 1);
        // At most three digits keeps std::stoi within range; "{1234}" stays as text.
        bool digits = !num.empty() && num.size() < 4;
        for (char c : num) digits = digits && c >= '0' && c <= '9';
        if (digits) {
          const size_t n = static_cast<size_t>(std::stoi(std::string(num)));
          if (n < args.size()) out += args[n];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
int Localization::AddListener(Listener l) {
  auto& t = table();
  const int id = t.nextListener++;
  t.listeners[id] = std::move(l);
  return id;
}

void Localization::RemoveListener(int id) { table().listeners.erase(id); }

} // namespace uikit
