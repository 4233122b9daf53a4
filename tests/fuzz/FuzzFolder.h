#pragma once
// What the fuzz targets that read through the game's own files share: a data root of their own under the temporary
// folder (so settings and preferences are read from real files, by the real code path), and a log that keeps quiet
// (a damaged file is logged every time, and the fuzzer makes little else).
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzsupport {

inline const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string name = (std::filesystem::temp_directory_path() / "orbalune-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(name.data());
    std::filesystem::path dir = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    engine::Paths::SetRoot(dir);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return dir;
  }();
  return root;
}

// Writes bytes as file, after clearing the folder of what the last input left (kept-aside copies, the file itself).
inline void PutOnly(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    std::filesystem::remove_all(it->path(), ec);
  engine::Paths::WriteFileAtomic(file, bytes);
}

} // namespace fuzzsupport
