#pragma once
// Drives a live scene the way the host and a player do, for every test of a real scene: frames of a fixed 1/60 s,
// taps on a widget found by its scene path (the path a replay script clicks) or on a screen point, keys, the wheel,
// drags, and runs until something happens. Every action goes through the engine's input, never around it, and
// a widget that is missing or not on screen fails the test with its path instead of tapping empty space.
#include "engine/input/KeyCode.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace testsupport {

class SceneDriver {
public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit SceneDriver(engine::Engine& engine) : engine_(engine) {}

  // Replaces the current scene by the registered scene name and runs frames; false (and a failure) when no scene
  // has that name.
  bool Open(std::string_view scene, int frames = 0);
  // Runs frames of 1/60 s.
  void Frames(int n = 1);
  // Runs frames until done() holds (checked before each frame) for at most maxFrames frames; when it never holds,
  // fails the test saying what did not happen and returns false.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, std::string_view what);

  // Taps the object at a scene path ("UI Root/MainMenu/Left/OrbitButton"): one frame first, so that a panel shown
  // this frame has its anchors placed, then a tap on its centre as the camera that draws it shows it. Fails the
  // test (and taps nothing) when there is no such object or it is not active.
  bool Tap(std::string_view scenePath);
  // The same for an object in hand.
  bool Tap(const engine::Object& widget);
  // A press and release at a screen point (pixels, origin bottom-left): the pointer moves there and a frame passes,
  // the button is held for holdFrames frames, released, and two frames pass. A menu that looks for touches every
  // 0.1 s needs a hold of about 8 frames.
  void TapScreen(glm::vec2 screen, int holdFrames = 1);
  // TapScreen at a point in UI units from the centre of the scene's UI root (a script's "tap ui X Y").
  void TapUI(glm::vec2 ui, int holdFrames = 1);
  // Presses at a screen point and keeps holding (no frame runs); Release lets go and runs two frames.
  void Hold(glm::vec2 screen);
  void Release();
  // Presses at from, moves to to over moveFrames frames (a frame each step) and releases, a frame after each part.
  void Drag(glm::vec2 from, glm::vec2 to, int moveFrames = 1);
  // Presses and releases a key, a frame each.
  void Key(engine::KeyCode key);
  // Rolls the wheel by delta (the host's wheel units, 120 a notch; positive away from the player) for one frame.
  void Wheel(float delta);

  // Where Tap aims at an object: its centre on the screen (a failure and the origin when no camera draws it).
  glm::vec2 ScreenOf(const engine::Object& object);
  // The screen point of a point in UI units from the centre of the UI root.
  glm::vec2 ScreenOfUI(glm::vec2 ui);

  engine::Engine& engine() { return engine_; }

private:
  engine::Engine& engine_;
};

} // namespace testsupport
