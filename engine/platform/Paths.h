#pragma once
// Where the game keeps its files. The persistent data folder holds save slots, photos and downloaded promotion
// pictures; the cache folder holds what may be thrown away. By default they follow the XDG base directories
// ($XDG_DATA_HOME/orbalune, $XDG_CACHE_HOME/orbalune); one override (--data-dir, or tests) puts everything,
// preferences included, under a single folder.
#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
  // The persistent data folder, created on first use.
  static std::filesystem::path PersistentDataPath();
  // The temporary cache folder, created on first use.
  static std::filesystem::path TemporaryCachePath();
  // The folder of the preference file and the user's settings file, created on first use.
  static std::filesystem::path ConfigPath();
  // Puts everything under root: root/data, root/cache, root/config. An empty path restores the XDG defaults.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();
  // Writes bytes to path atomically: a temporary file in the same folder, flushed to disk, then renamed over the
  // target. Either the old or the new content survives a crash. Returns false (and logs why) on failure.
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
  // Reads a whole file; false when it cannot be opened or read.
  static bool ReadFile(const std::filesystem::path& path, std::string& out);
  // A name beside path that is not taken yet, for keeping an unreadable file aside: "name.bad-1", "name.bad-2", ...
  static std::filesystem::path AsideName(const std::filesystem::path& path);
};

} // namespace engine
