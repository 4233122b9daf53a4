#pragma once
// What the fuzz targets that read through the game's own files share: a data root of their own under the temporary
// folder (so settings and preferences are read from real files, by the real code path), and a log that keeps quiet
// (a damaged file is logged every time, and the fuzzer makes little else).
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzsupport {

inline const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    // In memory where there is such a folder: the game flushes every file it writes, and a disk makes that slow.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string name = (base / "orbalune-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(name.data());
    std::filesystem::path dir = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    engine::Paths::SetRoot(dir);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return dir;
  }();
  // Removed when the fuzzer ends.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    }
  } cleanup;
  return root;
}

// Writes bytes as file, after clearing the folder of what the last input left (kept-aside copies, the file itself).
inline void PutOnly(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    std::filesystem::remove_all(it->path(), ec);
  std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace fuzzsupport
