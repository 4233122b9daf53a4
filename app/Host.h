#pragma once
// The desktop host: owns the engine, registers the game's scenes, drives frames (fixed 1/60 s for --frames runs,
// the real clock capped at 60 frames a second otherwise), opens the window and draws (unless headless), plays the
// audio, replays a --script, and quits through the normal path: behaviours hear OnApplicationQuit, preferences are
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
  int windowWidth = 1280, windowHeight = 720;
  std::optional<int> language; // 0 English, 1 traditional Chinese, 2 simplified Chinese
  std::string script;          // replay file
  std::string screenshot;      // PNG of the last frame drawn
};

// Reads "WxH" (e.g. "1280x720"); false for anything else or sizes outside 1..16384.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// "en", "zh-Hant", "zh-Hans" to a language number; nullopt for anything else.
std::optional<int> ParseLanguage(const std::string& text);

// Runs the game; returns the process exit code.
int RunHost(const HostOptions& options);

} // namespace app
