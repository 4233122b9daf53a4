#pragma once
// The game clock. deltaTime is the scaled time of this frame in seconds (the fixed step, 0.02 s, inside
// FixedUpdate); timeScale 0 pauses everything that runs on scaled time; the unscaled clock always runs.
//
// Game time and physics time advance together. A frame's game time is its real time capped at maximumDeltaTime,
// times timeScale; the frame then runs as many fixed steps as that time covers (at timeScale 0.5 half as many, at 0
// none), and the part under one step carries to the next frame. So after every frame
//   time == fixedTime + carry, with 0 <= carry < fixedDeltaTime,
// and the routines, Update and the physics never drift apart, whatever the frame rate or a stall. A frame runs at
// most maximumFixedSteps fixed steps; when a fast-forward would need more, the frame's game time is shortened to
// what they cover, so the game slows rather than leave physics behind.
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  // A long frame (a stall, a debugger) counts as at most this much real time (then scaled): the game slows down
  // rather than make one frame's Update and physics jump far.
  float maximumDeltaTime = 1.0f / 3.0f;
  // Fixed steps one frame may run: 17 cover the longest frame at timeScale 1, so this guard only bites when a
  // fast-forward (timeScale above about 3) would make a frame's physics run away.
  static constexpr int maximumFixedSteps = 50;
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
