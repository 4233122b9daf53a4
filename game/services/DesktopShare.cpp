/*
 * Copies a shared photo into the user's pictures folder. CopyToPictures reads the whole photo into
 * memory, asks PicturesFolder for the destination, looks for a free name and writes the file.
 * PicturesFolder takes its first candidate from a child process, through RunProgram or the runner
 * set in its place, and CheckFolderAnswer judges that answer and the environment's. Failures come
 * back as a ShareOutcome with a reason and are logged too.
 */
#include "game/services/DesktopShare.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::Log;

constexpr int kRunMilliseconds = 2000;
constexpr int kMaxAnswer = 4096;
constexpr int kMaxRenames = 999;

// Collects the child's output through a pipe until end of file, the deadline or too much text,
// then reaps the child. Text is returned only for a normal exit with status 0.
std::optional<std::string> RunProgram(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  int out[2];
  // O_CLOEXEC keeps the original pipe ends out of the child; the copy made on its standard output
  // does not carry the flag and stays open.
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The argument array needs writable, null-ended strings, so it points into this copy, which must
  // stay unchanged until the spawn.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // With the parent's write end closed above, the child's copy is what keeps the pipe open, so
  // reading meets end of file once the child is done.
  if (error != 0) {
    ::close(out[0]);
    Log::Info("{} cannot be started ({})", args[0], std::strerror(error));
    return std::nullopt;
  }
  std::string text;
  bool timedOut = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunMilliseconds);
  for (;;) {
    // Worked out afresh on each pass, so output that trickles in or an interrupted call cannot
    // stretch the two seconds.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      // Zero from poll means the time ran out; a negative value is an error, which ends the
      // reading without the kill below.
      timedOut = ready == 0;
      break;
    }
    char buf[512];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // The text may pass the limit by part of one buffer; it is then refused below, not cut short.
    if (text.size() > kMaxAnswer) break;
  }
  ::close(out[0]);
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) {
    Log::Warning("{} did not answer within {} ms", args[0], kRunMilliseconds);
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.size() > kMaxAnswer) return std::nullopt;
  return text;
}

DesktopShare::Runner& CurrentRunner() {
  static DesktopShare::Runner runner;
  return runner;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Reads the file, or says why not.
bool ReadPhoto(const fs::path& path, std::string& bytes, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    reason = "there is no photo file " + path.string();
    return false;
  }
  if (!engine::Paths::ReadFile(path, bytes)) {
    reason = path.string() + " cannot be read";
    return false;
  }
  return true;
}

// The path without "." or ".." parts or a trailing slash.
fs::path Normal(std::string_view text) {
  fs::path p = fs::path(text).lexically_normal();
  // "/home/a/Pictures/" normalises to a path with an empty last part, which parent_path removes;
  // "/" has no relative part and stays as it is.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

bool SameBytes(const fs::path& path, const std::string& bytes) {
  std::string there;
  return engine::Paths::ReadFile(path, there) && there == bytes;
}
} // namespace

void DesktopShare::SetRunner(Runner runner) { CurrentRunner() = std::move(runner); }

std::optional<fs::path> DesktopShare::CheckFolderAnswer(std::string_view answer, std::string_view home) {
  // Only one newline is taken off; a second one is a control character and fails the loop below.
  if (!answer.empty() && answer.back() == '\n') answer.remove_suffix(1);
  if (answer.empty() || answer.front() != '/') return std::nullopt;
  // Compared as unsigned, so the bytes of UTF-8 names, 0x80 and above, pass even where char is
  // signed.
  for (const char ch : answer)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return std::nullopt;
  const fs::path folder = Normal(answer);
  if (!home.empty() && folder == Normal(home)) return std::nullopt;
  return folder;
}

fs::path DesktopShare::PicturesFolder() {
  const std::string home = Env("HOME");
  const Runner& runner = CurrentRunner();
  const std::vector<std::string> argv = {"xdg-user-dir", "PICTURES"};
  if (auto answer = runner ? runner(argv) : RunProgram(argv)) {
    // A refused answer does not end the search: the environment variable and then the default
    // folder are still tried.
    if (auto folder = CheckFolderAnswer(*answer, home)) return *folder;
    Log::Info("xdg-user-dir named no pictures folder; the default one is used");
  }
  if (auto folder = CheckFolderAnswer(Env("XDG_PICTURES_DIR"), home)) return *folder;
  if (!home.empty() && home.front() == '/') return Normal(home) / "Pictures";
  return {};
}

ShareOutcome DesktopShare::CopyToPictures(const fs::path& filePath) {
  ShareOutcome outcome;
  outcome.kind = ShareOutcome::Kind::Failed;
  std::string bytes;
  if (!ReadPhoto(filePath, bytes, outcome.reason)) {
    Log::Error("sharing: {}; nothing was copied", outcome.reason);
    return outcome;
  }
  const fs::path folder = PicturesFolder();
  std::error_code ec;
  // The result of create_directories is ignored because it is false for a folder that already
  // exists; is_directory decides.
  if (folder.empty() || (fs::create_directories(folder, ec), !fs::is_directory(folder, ec))) {
    outcome.reason = folder.empty() ? "there is no home folder to keep pictures in"
                                    : folder.string() + " is not a folder that can be written";
    Log::Error("sharing: {}; {} was not copied", outcome.reason, filePath.string());
    return outcome;
  }
  const fs::path name = filePath.filename();
  fs::path target = folder / name;
  // symlink_status does not follow links, so even a link that leads nowhere counts as a taken
  // name.
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) {
    if (fs::is_regular_file(target, ec) && SameBytes(target, bytes)) {
      Log::Info("sharing: {} is already in {}", name.string(), folder.string());
      return {ShareOutcome::Kind::Copied, target, {}};
    }
    // The names tried are "photo.png", "photo-1.png" and so on; when "photo-999.png" is taken too,
    // n is 1000 and the copy is given up.
    if (n > kMaxRenames) {
      outcome.reason = "too many files named like " + name.string() + " in " + folder.string();
      Log::Error("sharing: {}", outcome.reason);
      return outcome;
    }
    target = folder / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
  }
  if (!engine::Paths::WriteFileAtomic(target, bytes)) {
    outcome.reason = target.string() + " could not be written";
    Log::Error("sharing: {}", outcome.reason);
    return outcome;
  }
  Log::Info("sharing: copied {} to {}", filePath.string(), target.string());
  return {ShareOutcome::Kind::Copied, target, {}};
}

} // namespace game
