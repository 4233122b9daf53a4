#pragma once
// The key–value preference store: the game's small remembered values (language, sound and music switches, the GP
// balance with its checksum, the current slot, ad timers, gallery pages). Values are ints, floats or strings under
// text keys, kept in memory and written as one JSON file ("prefs.json" in Paths::ConfigPath()) by Save; each value
// keeps its type in the file. The file is read on the first access. A damaged file (truncated, not JSON, not an
// object of such values) is kept aside under a name of its own and the store starts empty; the next Save writes a
// good file. The host calls Save when the game quits. Safe to call from any thread; the game uses the main thread.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
  static void SetInt(std::string_view key, int value);
  // The int under key; defaultValue when the key is missing or holds a float or a string.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  // The float under key; defaultValue when the key is missing or holds an int or a string.
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  // The text under key; defaultValue when the key is missing or holds a number.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store to its file atomically (temporary file, flush, rename): a crash leaves the old file or the new
  // one, never half of one. Does nothing when nothing changed since the last load or save. Returns false (and logs
  // why) when the file could not be written; the values stay in memory and the next Save tries again.
  static bool Save();
  // Forgets the values in memory, unsaved changes included; the file is read again on the next access.
  static void Reload();
  // Uses another file from now on (tests, tools) and reloads; an empty path restores ConfigPath()/prefs.json.
  static void SetFile(const std::filesystem::path& path);
  // The file the store reads and writes.
  static std::filesystem::path File();
};

} // namespace engine
