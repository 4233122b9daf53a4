#pragma once
// Launches the real game as a player would (a new process with a window on the display the benchmark runs under)
// and times it from the launch to the moment the host says it presented its first frame: the host writes
// "start-up: first frame presented <ms> ms after launch" to the developer log right after the first buffer swap.
// Builds from before that line existed wrote "first frame drawn" just before the swap; that is accepted too and
// reported as such.
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct LaunchResult {
  bool presented = false;
  double launchMs = 0.0;  // from the spawn to the host's line, measured here
  double hostMs = 0.0;    // the host's own figure (from its start, after the process was loaded)
  bool oldMarker = false; // the line was "first frame drawn" (an older build)
  std::string error;      // why nothing was presented (with the end of the host's log)
};

// Runs exe with args, reads its standard error until the first-frame line (or exit, or timeout), then lets it
// finish its run and reaps it.
inline LaunchResult LaunchToFirstFrame(const std::string& exe, const std::vector<std::string>& args,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  LaunchResult result;
  int fds[2];
  if (pipe(fds) != 0) {
    result.error = fmt::format("pipe: {}", std::strerror(errno));
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    result.error = fmt::format("cannot start {}: {}", exe, std::strerror(spawned));
    return result;
  }

  static const std::regex marker(R"(start-up: first frame (presented|drawn) ([0-9.]+) ms after launch)");
  std::string log, line;
  bool open = true;
  while (open && !result.presented) {
    const auto left =
        timeout - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (left.count() <= 0) {
      result.error = "no first frame within the time allowed";
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        line.push_back(buffer[i]);
        continue;
      }
      std::smatch m;
      if (!result.presented && std::regex_search(line, m, marker)) {
        result.presented = true;
        result.launchMs = std::chrono::duration<double, std::milli>(now - start).count();
        result.oldMarker = m[1] == "drawn";
        result.hostMs = std::strtod(m[2].str().c_str(), nullptr);
      }
      log += line + '\n';
      line.clear();
    }
  }
  // Drain the rest so the game never blocks on a full pipe while it finishes its frames; one that does not end in
  // time is stopped.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (open) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    open = read(fds[0], buffer, sizeof buffer) > 0;
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!result.presented && result.error.empty()) {
    const size_t keep = 600;
    result.error = fmt::format("the game ended (status {}) without presenting a frame: {}", status,
                               log.size() > keep ? log.substr(log.size() - keep) : log);
  }
  return result;
}

// The median of a list of figures (0 for none).
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace bench
