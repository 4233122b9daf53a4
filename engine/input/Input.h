#pragma once
// What the player did with keys, mouse and touch screen, as one snapshot per frame. The host (the desktop window)
// or a test feeds events at any time; they wait until the next frame begins, when the engine commits them into the
// snapshot that every behaviour reads through the static queries below during that frame. A key pressed and
// released between two frames still reports both its down and its up on that one frame. Positions are screen
// pixels with the origin at the bottom-left corner and y up.
//
// Touches keep one phase per frame: a touch that begins and ends between two frames is reported as Began on one
// frame and Ended on the next, so no touch is lost. While "simulate mouse with touches" is on (the default), the
// first finger down also drives the mouse position and mouse button 0, the way a phone reports touches as mouse
// events. The gestures (taps, fingers, pinch) are computed from each snapshot right after it is committed.
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"

#include <bitset>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine {

class GestureTracker;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame.
struct Touch {
  int fingerId = 0;
  // Screen pixels, origin bottom-left.
  glm::vec2 position{0.0f};
  // Movement since the previous frame in pixels; zero on Began.
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// One raw event from the host, waiting for the next frame.
struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    Wheel,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled
  };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  // The mouse button (0 primary, 1 secondary, 2 middle) or the finger id.
  int id = 0;
  // A screen position in pixels, or the wheel delta (x, y).
  glm::vec2 value{0.0f};
};

// A game controller's state, as the host last read it (the first controller attached; all at rest without one).
// Sticks run -1..1 with x to the right and y up; triggers 0..1 (released to fully pulled).
struct GamepadState {
  bool connected = false;
  glm::vec2 leftStick{0.0f};
  float leftTrigger = 0.0f;
  float rightTrigger = 0.0f;
  bool leftShoulder = false;
  bool rightShoulder = false;
  bool start = false;
};

// The committed state of one frame.
struct InputSnapshot {
  std::bitset<kKeyCodeCount> held;
  std::bitset<kKeyCodeCount> down;
  std::bitset<kKeyCodeCount> up;
  glm::vec2 mousePosition{0.0f};
  glm::vec2 mouseDelta{0.0f};
  glm::vec2 scrollDelta{0.0f};
  std::vector<Touch> touches;
  GamepadState gamepad;
  // The controller's state on the previous frame, to tell a press from a hold.
  GamepadState previousGamepad;

  bool GetKey(KeyCode key) const { return Test(held, key); }
  bool GetKeyDown(KeyCode key) const { return Test(down, key); }
  bool GetKeyUp(KeyCode key) const { return Test(up, key); }

private:
  static bool Test(const std::bitset<kKeyCodeCount>& bits, KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < bits.size() && bits[i];
  }
};

class Input {
public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Called by the engine at the start of every frame: commits the waiting events into the snapshot, updates the
  // gestures with unscaledDt seconds of age and calls the gesture subscribers.
  void BeginFrame(float unscaledDt);
  // Called by the engine at the end of every frame. The snapshot stays readable until the next BeginFrame.
  void EndFrame();

  // Feeding, by the host or a test; everything takes effect at the next BeginFrame. Positions are screen pixels
  // (origin bottom-left); a position or delta that is not finite is logged and dropped.
  void Feed(const InputEvent& event);
  void FeedKeyDown(KeyCode key);
  void FeedKeyUp(KeyCode key);
  void FeedMouseMove(glm::vec2 position);
  // Button 0 primary, 1 secondary, 2 middle (up to 6); others are logged and dropped.
  void FeedMouseButtonDown(int button);
  void FeedMouseButtonUp(int button);
  // Wheel movement in the host's wheel units; y positive when rolled away from the player. Sums over the frame.
  void FeedWheel(glm::vec2 delta);
  // What the host reports for one notch of a mouse wheel. The game's wheel rules read a delta of 12 as one 10 %
  // zoom step (and ignore 1 or less), so a notch is 12 units; a touchpad's fractional notches scale the same way.
  static constexpr float kWheelUnitsPerNotch = 12.0f;
  void FeedTouchBegan(int fingerId, glm::vec2 position);
  void FeedTouchMoved(int fingerId, glm::vec2 position);
  void FeedTouchEnded(int fingerId, glm::vec2 position);
  void FeedTouchCanceled(int fingerId, glm::vec2 position);
  // The controller's whole state, replacing what was fed before; it is committed at the next frame. Axes outside
  // their range are clamped and any that are not finite are taken as at rest.
  void FeedGamepad(const GamepadState& state);
  // Lets go of everything held (the window lost focus): every held key and button goes up and every touch is
  // cancelled on the next frame.
  void ReleaseAll();
  // Whether a mouse is attached (desktop: yes).
  void SetMousePresent(bool present) { mousePresent_ = present; }

  const InputSnapshot& snapshot() const { return snapshot_; }
  GestureTracker& gestures() { return *gestures_; }
  ScreenState& screen() { return screen_; }

  // Static queries for game code, on the current engine's snapshot (all false or zero when no engine runs).
  static bool GetKey(KeyCode key);
  // True only on the frame the key went down.
  static bool GetKeyDown(KeyCode key);
  // True only on the frame the key went up.
  static bool GetKeyUp(KeyCode key);
  // Mouse button 0 primary, 1 secondary, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool anyKey();
  // A key or mouse button went down this frame.
  static bool anyKeyDown();
  // Screen pixels, origin bottom-left, y up.
  static glm::vec2 mousePosition();
  // Wheel movement during this frame (host's units, y positive away from the player).
  static glm::vec2 mouseScrollDelta();
  static bool mousePresent();
  // The controller's state on this frame (at rest with no controller or no engine).
  static GamepadState gamepad();
  // The controller's state on the previous frame.
  static GamepadState previousGamepad();
  static int touchCount();
  // Touch i of this frame, 0 <= i < touchCount(); an index out of range is logged and gives a cancelled touch.
  static Touch GetTouch(int index);
  // With multi-touch off only the first finger down is reported.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  // While on, the first finger down also moves the mouse and holds mouse button 0.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool simulate);

private:
  struct LiveTouch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 lastPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
  };

  void Apply(const InputEvent& e, std::vector<InputEvent>& deferred, std::vector<int>& deferredFingers);
  void ApplyKey(KeyCode key, bool pressed);
  void ApplyTouch(const InputEvent& e, std::vector<InputEvent>& deferred, std::vector<int>& deferredFingers);
  LiveTouch* FindTouch(int fingerId);

  std::vector<InputEvent> pending_;
  InputSnapshot snapshot_;
  std::bitset<kKeyCodeCount> held_;
  glm::vec2 mousePosition_{0.0f};
  GamepadState gamepad_;
  std::vector<LiveTouch> touches_;
  // The first finger down, reported alone when multi-touch is off and driving the mouse when simulating.
  int primaryFinger_ = 0;
  bool hasPrimaryFinger_ = false;
  bool mouseHeldByTouch_ = false;
  bool multiTouch_ = true;
  bool simulateMouse_ = true;
  bool mousePresent_ = true;
  std::unique_ptr<GestureTracker> gestures_;
  ScreenState screen_;
};

} // namespace engine
