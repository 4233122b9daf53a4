#pragma once
// Where the game keeps its files. The persistent data folder holds save slots, photos and downloaded promotion
// pictures; the cache folder holds what may be thrown away. By default they follow the XDG base directories
// ($XDG_DATA_HOME/orbalune, $XDG_CACHE_HOME/orbalune); one override (--data-dir, or tests) puts everything,
// preferences included, under a single folder.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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
  // The size cap of the small text files the game reads from outside (settings, preferences, replay scripts): 1 MB.
  static constexpr std::size_t kTextFileLimit = std::size_t{1} << 20;
  // The cap of ReadFile without one: far above any file the game writes, far below what would exhaust memory.
  static constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;

  // Reads a whole file from outside the program. Only a regular file is opened (a link is followed first): a folder,
  // a device (/dev/zero), a pipe or a socket is refused without being opened, so a read never blocks and never
  // runs on without end; a file of more than maxBytes is refused too. False with why set to one line ("is a
  // folder", "is larger than 1 MB", the system's reason) on failure; out is then unchanged.
  static bool ReadFile(const std::filesystem::path& path, std::string& out, std::size_t maxBytes,
                       std::string* why = nullptr);
  // The same within kDefaultReadLimit.
  static bool ReadFile(const std::filesystem::path& path, std::string& out);
  // A name beside path that is not taken yet, for keeping an unreadable file aside: "name.bad-1", "name.bad-2", ...
  static std::filesystem::path AsideName(const std::filesystem::path& path);
};

} // namespace engine
