#include "engine/platform/Paths.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace fs = std::filesystem;
namespace {
// The run's data-folder root (--data-dir, a test's folder); empty for the XDG locations.
struct Roots {
  std::mutex mutex;
  fs::path overrideRoot;
};
Roots& TheRoots() { return Runtime::Current().State<Roots>(); }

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
  Roots& roots = TheRoots();
  std::lock_guard lock(roots.mutex);
  if (!roots.overrideRoot.empty()) return Ensure(roots.overrideRoot / sub);
  return Ensure(XdgBase(variable, fallback));
}
} // namespace

fs::path Paths::PersistentDataPath() { return Under("data", "XDG_DATA_HOME", ".local/share"); }
fs::path Paths::TemporaryCachePath() { return Under("cache", "XDG_CACHE_HOME", ".cache"); }
fs::path Paths::ConfigPath() { return Under("config", "XDG_CONFIG_HOME", ".config"); }

void Paths::SetRoot(const fs::path& root) {
  Roots& roots = TheRoots();
  std::lock_guard lock(roots.mutex);
  roots.overrideRoot = root.empty() ? fs::path() : fs::absolute(root);
}

fs::path Paths::Root() {
  Roots& roots = TheRoots();
  std::lock_guard lock(roots.mutex);
  return roots.overrideRoot;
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

namespace {
// "1 MB", "64 MB", "4096 bytes": a cap as a player reads it.
std::string SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return fmt::format("{} MB", bytes >> 20);
  return fmt::format("{} bytes", bytes);
}

// What a file that is not a regular one is, for the message that refuses it.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}
} // namespace

bool Paths::ReadFile(const fs::path& path, std::string& out, std::size_t maxBytes, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // Looked at before it is opened: opening a device or a pipe can block or have effects of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(errno == ENOENT ? "does not exist" : std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail(KindOf(info.st_mode));
  // Non-blocking, and checked again once open, in case the name was swapped for a pipe in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail(KindOf(info.st_mode));
  const std::string tooLarge = fmt::format("is larger than {}", SizeText(maxBytes));
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLarge);
  // Read to the end rather than trusting the size: a file may grow while it is read, and some report none.
  std::string text;
  text.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == text.size()) {
      if (text.size() > maxBytes) return fail(tooLarge);
      text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) return fail(tooLarge);
  text.resize(got);
  out = std::move(text);
  return true;
}

bool Paths::ReadFile(const fs::path& path, std::string& out) { return ReadFile(path, out, kDefaultReadLimit); }

fs::path Paths::AsideName(const fs::path& path) {
  for (int i = 1;; ++i) {
    fs::path candidate = path;
    candidate += fmt::format(".bad-{}", i);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate; // a dangling link holds its name
  }
}

} // namespace engine
