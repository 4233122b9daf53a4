#pragma once
// Touch gestures on top of the input snapshot, for the cameras and the arcade's thrust: the fingers on the screen
// with their movement this frame, taps (a short press released where it began), the pinch scale between two
// frames, and events for subscribers. When no finger touches the screen, the mouse is one finger (id
// kMouseFingerId) while any of its three buttons is held, so the desktop drives the same code as a phone.
//
// Everything here is computed at the start of the frame, right after the input snapshot, and the subscribers are
// called then, before any Start or Update of that frame: first finger-down, then finger-up, then tap, then one
// gesture event when at least one finger touches. A Subscription ends its callback when it is reset or destroyed,
// so a behaviour that keeps it as a field can never be called after it is gone.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct InputSnapshot;

// The finger id of the mouse acting as a finger.
inline constexpr int kMouseFingerId = -1;

// One finger during one frame.
struct Finger {
  // The touch's finger id, or kMouseFingerId.
  int index = 0;
  // Screen pixels, origin bottom-left.
  glm::vec2 screenPosition{0.0f};
  // Where it was on the previous frame (equal to screenPosition on the frame it went down).
  glm::vec2 lastScreenPosition{0.0f};
  // Where it went down.
  glm::vec2 startScreenPosition{0.0f};
  // screenPosition - lastScreenPosition, in pixels.
  glm::vec2 screenDelta{0.0f};
  // Seconds of unscaled time since it went down.
  float age = 0.0f;
  // It went down on this frame.
  bool down = false;
  // It was lifted (or cancelled) on this frame.
  bool up = false;
  // It was lifted as a tap on this frame.
  bool tap = false;
  bool isMouse() const { return index == kMouseFingerId; }
};

// What a gesture subscriber gets every frame on which at least one finger touches.
struct GestureEvent {
  std::span<const Finger> fingers;
  // Finger spread now over the spread on the previous frame; 1 with fewer than two fingers.
  float pinchScale = 1.0f;
  // The fingers' average movement this frame, pixels.
  glm::vec2 screenDelta{0.0f};
};

// What counts as a tap.
struct GestureSettings {
  // Longest press, seconds of unscaled time.
  float tapMaxSeconds = 0.25f;
  // Farthest the finger may stray from where it went down, in inches of screen (times the dpi gives pixels).
  float tapMaxMovementInches = 0.25f;
};

// Keeps a callback registered while it lives; move-only. Resetting or destroying it unsubscribes (safe during a
// dispatch, and after the engine is gone).
class [[nodiscard]] Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset();
  bool subscribed() const { return static_cast<bool>(cancel_); }

private:
  std::function<void()> cancel_;
};

// The per-engine gesture state, owned by Input; game code uses the static façade Gestures.
class GestureTracker {
public:
  GestureTracker();
  ~GestureTracker();
  GestureTracker(const GestureTracker&) = delete;
  GestureTracker& operator=(const GestureTracker&) = delete;

  // Builds this frame's fingers and taps from the snapshot; dt is the frame's unscaled time in seconds.
  void Update(const InputSnapshot& snapshot, float dt, float dpi, bool mousePresent);
  // Calls the subscribers with this frame's events.
  void Dispatch();
  // Drops the slots of unsubscribed callbacks (end of frame).
  void Compact();

  const std::vector<Finger>& fingers() const { return fingers_; }
  const std::vector<Finger>& fingersDown() const { return fingersDown_; }
  const std::vector<Finger>& fingersUp() const { return fingersUp_; }
  const std::vector<Finger>& taps() const { return taps_; }
  float pinchScale() const { return pinchScale_; }
  glm::vec2 screenDelta() const { return screenDelta_; }
  GestureSettings& settings() { return settings_; }

  Subscription OnGesture(std::function<void(const GestureEvent&)> callback);
  Subscription OnTap(std::function<void(const Finger&)> callback);
  Subscription OnFingerDown(std::function<void(const Finger&)> callback);
  Subscription OnFingerUp(std::function<void(const Finger&)> callback);

private:
  struct Track {
    int index = 0;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    float age = 0.0f;
    float farthest = 0.0f;
    bool seen = false;
  };
  template <typename T> class Signal;

  std::vector<Track> tracks_;
  std::vector<Finger> fingers_;
  std::vector<Finger> fingersDown_;
  std::vector<Finger> fingersUp_;
  std::vector<Finger> taps_;
  float pinchScale_ = 1.0f;
  glm::vec2 screenDelta_{0.0f};
  GestureSettings settings_;
  std::unique_ptr<Signal<GestureEvent>> onGesture_;
  std::unique_ptr<Signal<Finger>> onTap_;
  std::unique_ptr<Signal<Finger>> onFingerDown_;
  std::unique_ptr<Signal<Finger>> onFingerUp_;
};

// Static access to the current engine's gestures, as game code reads them (empty when no engine runs).
class Gestures {
public:
  // The fingers touching the screen this frame (lifted ones are not included).
  static std::span<const Finger> fingers();
  static int fingerCount() { return static_cast<int>(fingers().size()); }
  // Fingers that went down this frame, and that were lifted this frame (each as it was when lifted).
  static std::span<const Finger> fingersDown();
  static std::span<const Finger> fingersUp();
  // The taps of this frame, each the lifted finger with its screen position.
  static std::span<const Finger> taps();
  // The pinch scale of this frame's fingers (see PinchScale).
  static float pinchScale();
  // The average movement of this frame's fingers, pixels.
  static glm::vec2 screenDelta();
  static GestureSettings& settings();

  // Subscriptions on the current engine (an engine must run). Keep the result; dropping it unsubscribes.
  static Subscription OnGesture(std::function<void(const GestureEvent&)> callback);
  static Subscription OnTap(std::function<void(const Finger&)> callback);
  static Subscription OnFingerDown(std::function<void(const Finger&)> callback);
  static Subscription OnFingerUp(std::function<void(const Finger&)> callback);

  // Over any fingers: the average distance from their centre now, over the same on the previous frame; 1 with
  // fewer than two fingers or when they were all at one point. For two fingers this is their distance ratio.
  static float PinchScale(std::span<const Finger> fingers);
  // Average screenDelta; zero for no fingers.
  static glm::vec2 ScreenDelta(std::span<const Finger> fingers);
  // Average screenPosition; zero for no fingers.
  static glm::vec2 ScreenCenter(std::span<const Finger> fingers);
};

} // namespace engine
