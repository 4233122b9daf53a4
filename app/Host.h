#pragma once
// The desktop host: owns the engine, registers the game's scenes, drives frames (fixed 1/60 s for --frames runs,
// the real clock otherwise) and quits through the normal path: behaviours hear OnApplicationQuit, preferences are
// flushed, the scene is shut down.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct HostOptions {
  std::string dataDir;
  std::optional<uint32_t> seed;
  std::string scene;
  int frames = -1; // -1: run until the player quits
  bool headless = false;
};

// Runs the game; returns the process exit code.
int RunHost(const HostOptions& options);

} // namespace app
