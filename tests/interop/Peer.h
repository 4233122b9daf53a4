#pragma once
// Runs the save-format peer (SavePeer.cs under Mono) or another program with fixed arguments, without a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace peer {

// Runs args[0] (looked up in PATH) with args; returns its exit status, or -1 when it could not run or was killed.
// When out is given, the program's standard output is collected into it.
inline int Run(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  char capture[] = "/tmp/orbalune-peer-XXXXXX";
  int fd = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out) {
    fd = ::mkstemp(capture);
    if (fd < 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
  }
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  if (out) {
    ::close(fd);
    std::ifstream in(capture);
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    ::unlink(capture);
  }
  if (spawned != 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

} // namespace peer
