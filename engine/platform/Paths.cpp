#include "engine/platform/Paths.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <csignal>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::mutex pathsMutex;
fs::path overrideRoot;

fs::path XdgBase(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute()) return fs::path(v) / "orbalune";
  const char* home = std::getenv("HOME");
  fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path();
  return base / fallback / "orbalune";
}

fs::path Ensure(fs::path p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) Log::Error("cannot create folder {}: {}", p.string(), ec.message());
  return p;
}

fs::path Under(const char* sub, const char* variable, const char* fallback) {
  std::lock_guard lock(pathsMutex);
  if (!overrideRoot.empty()) return Ensure(overrideRoot / sub);
  return Ensure(XdgBase(variable, fallback));
}
} // namespace

fs::path Paths::PersistentDataPath() { return Under("data", "XDG_DATA_HOME", ".local/share"); }
fs::path Paths::TemporaryCachePath() { return Under("cache", "XDG_CACHE_HOME", ".cache"); }
fs::path Paths::ConfigPath() { return Under("config", "XDG_CONFIG_HOME", ".config"); }

void Paths::SetRoot(const fs::path& root) {
  std::lock_guard lock(pathsMutex);
  overrideRoot = root.empty() ? fs::path() : fs::absolute(root);
}

fs::path Paths::Root() {
  std::lock_guard lock(pathsMutex);
  return overrideRoot;
}

namespace {
// A save cut short by a crash leaves "<name>.tmp-<pid>" behind; the next write of the same file clears those of
// processes that are gone.
void RemoveStaleTemps(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".tmp-";
  std::error_code ec;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string pidText = name.substr(prefix.size());
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(pidText.c_str(), nullptr, 10);
    if (pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}
} // namespace

bool Paths::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  RemoveStaleTemps(path);
  fs::path temp = path;
  temp += fmt::format(".tmp-{}", ::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write {}: {}", temp.string(), std::strerror(errno));
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("cannot write {}: {}", temp.string(), std::strerror(errno));
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Close in every case: a failed flush must not leak the descriptor.
  const bool flushed = ::fsync(fd) == 0;
  const int flushError = errno;
  const bool closed = ::close(fd) == 0;
  if (!flushed || !closed) {
    Log::Error("cannot flush {}: {}", temp.string(), std::strerror(flushed ? errno : flushError));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Log::Error("cannot replace {}: {}", path.string(), std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool Paths::ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(ss).str();
  return true;
}

fs::path Paths::AsideName(const fs::path& path) {
  for (int i = 1;; ++i) {
    fs::path candidate = path;
    candidate += fmt::format(".bad-{}", i);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

} // namespace engine
