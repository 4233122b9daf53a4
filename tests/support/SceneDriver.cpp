/*
 * Turns test steps into engine input followed by frames, since fed input needs frames to run
 * before the scene can respond. A tap by path finds the object and passes it to the tap by object,
 * which works out a screen point and ends in TapScreen. Failures are recorded with ADD_FAILURE,
 * which doesn't stop the test, so callers should check the returned bool before going on.
 */
#include "support/SceneDriver.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "uikit/ScreenPoint.h"

#include <gtest/gtest.h>

namespace testsupport {

bool SceneDriver::Open(std::string_view scene, int frames) {
  if (!engine_.LoadSceneNow(scene)) {
    ADD_FAILURE() << "no scene named \"" << scene << "\"";
    return false;
  }
  Frames(frames);
  return true;
}

void SceneDriver::Frames(int n) { engine_.RunFrames(n, kFrameSeconds); }

bool SceneDriver::RunUntil(const std::function<bool()>& done, int maxFrames, std::string_view what) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  // One more check after the loop catches a condition met by the last frame: with maxFrames 3,
  // done() is called up to four times. With 0 it is still checked once.
  if (done()) return true;
  ADD_FAILURE() << what << ": not within " << maxFrames << " frames (" << maxFrames * kFrameSeconds << " s)";
  return false;
}

bool SceneDriver::Tap(std::string_view scenePath) {
  engine::Object* o = uikit::FindObjectAtPath(engine_, scenePath);
  if (!o) {
    ADD_FAILURE() << "tap: no object at \"" << scenePath << "\"";
    return false;
  }
  return Tap(*o);
}

bool SceneDriver::Tap(const engine::Object& widget) {
  Frames(1); // anchors of a panel shown this frame place it at the end of the frame
  // Checked after the frame above, which may itself have switched the widget on or off.
  if (!widget.activeInHierarchy()) {
    ADD_FAILURE() << "tap: " << widget.name() << " is not on screen";
    return false;
  }
  glm::vec2 at;
  std::string error;
  if (!uikit::ScreenPointOfObject(widget, at, error)) {
    ADD_FAILURE() << "tap: " << error;
    return false;
  }
  // True means only that the press and release were fed, not that the widget reacted. With the
  // frame above, the whole tap takes five frames.
  TapScreen(at, 1);
  return true;
}

void SceneDriver::TapScreen(glm::vec2 screen, int holdFrames) {
  engine_.input().FeedMouseMove(screen);
  Frames(1);
  engine_.input().FeedMouseButtonDown(0);
  Frames(holdFrames);
  engine_.input().FeedMouseButtonUp(0);
  Frames(2);
}

void SceneDriver::TapUI(glm::vec2 ui, int holdFrames) { TapScreen(ScreenOfUI(ui), holdFrames); }

// Move and press are fed together with no frame between them, so the caller must run Frames for
// the scene to see the press, and later call Release.
void SceneDriver::Hold(glm::vec2 screen) {
  engine_.input().FeedMouseMove(screen);
  engine_.input().FeedMouseButtonDown(0);
}

void SceneDriver::Release() {
  engine_.input().FeedMouseButtonUp(0);
  Frames(2);
}

void SceneDriver::Drag(glm::vec2 from, glm::vec2 to, int moveFrames) {
  engine_.input().FeedMouseMove(from);
  Frames(1);
  engine_.input().FeedMouseButtonDown(0);
  Frames(1);
  for (int i = 1; i <= moveFrames; ++i) {
    // Steps count from 1, so the last one lands exactly on the end point: 4 frames give 0.25, 0.5,
    // 0.75 and 1 of the way. With moveFrames 0 the pointer never leaves its start.
    engine_.input().FeedMouseMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(moveFrames)));
    Frames(1);
  }
  engine_.input().FeedMouseButtonUp(0);
  Frames(1);
}

void SceneDriver::Key(engine::KeyCode key) {
  // The frame between down and up keeps the two from reaching the scene in the same frame.
  engine_.input().FeedKeyDown(key);
  Frames(1);
  engine_.input().FeedKeyUp(key);
  Frames(1);
}

void SceneDriver::Wheel(float delta) {
  engine_.input().FeedWheel({0.0f, delta});
  Frames(1);
}

glm::vec2 SceneDriver::ScreenOf(const engine::Object& object) {
  glm::vec2 at(0.0f);
  std::string error;
  // A failure doesn't interrupt the call; a point is still returned, so the test goes on with it.
  if (!uikit::ScreenPointOfObject(object, at, error)) ADD_FAILURE() << error;
  return at;
}

glm::vec2 SceneDriver::ScreenOfUI(glm::vec2 ui) {
  glm::vec2 at(0.0f);
  std::string error;
  if (!uikit::ScreenPointOfUI(engine_, ui, at, error)) ADD_FAILURE() << error;
  return at;
}

} // namespace testsupport
