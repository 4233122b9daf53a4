#pragma once
// What the game asks of the host's frame loop and display: a target frame rate, vertical sync, and whether the
// screen may go to sleep while the game runs. The device services set them when they start (60 frames per second,
// no vertical sync, the screen kept awake); the host reads them every frame. Headless and fixed-step runs
// (tests, --frames) ignore them. Process-wide, since there is one host.
namespace engine {

class Application {
public:
  // Frames per second the host aims for; 0 or less means as fast as the display allows (the default).
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // 0 turns vertical sync off; 1 (the default) waits for every display refresh.
  static int vSyncCount();
  static void SetVSyncCount(int count);
  // True keeps the screen awake while the game runs; false (the default) leaves it to the system's setting.
  static bool screenNeverSleeps();
  static void SetScreenNeverSleeps(bool neverSleeps);
};

} // namespace engine
