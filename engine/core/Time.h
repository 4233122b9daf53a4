#pragma once
// The game clock. deltaTime is the scaled time of this frame in seconds (the fixed step, 0.02 s, inside
// FixedUpdate); timeScale 0 pauses everything that runs on scaled time; the unscaled clock always runs.
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  // A long frame (a stall, a debugger) counts as at most this much game time.
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the running engine's clock, as game code reads it.
class Time {
public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();
  static float unscaledTime();
  static uint64_t frameCount();
};

} // namespace engine
