/*
 * Collects raw key, mouse and touch events between frames and turns them into one stable picture
 * per frame. Feed checks an event and appends it to pending_. BeginFrame takes that queue, runs it
 * in order through Apply against the live state (held_, mousePosition_, touches_), copies the
 * result into snapshot_ and then runs the gestures on it. Touch events that would give a finger a
 * second phase in the same frame go back to the front of pending_. Controller state skips the
 * queue: the last one fed before a frame is the one committed. The static queries reach the
 * running engine's Input through Current.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/Gestures.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Type = InputEvent::Type;

bool IsTouch(Type t) {
  return t == Type::TouchBegan || t == Type::TouchMoved || t == Type::TouchEnded || t == Type::TouchCanceled;
}

// Types whose value field is read later on, so Feed has to check it. For the other types value is
// ignored and may hold anything.
bool Carries(Type t) { return t == Type::MouseMove || t == Type::Wheel || IsTouch(t); }

const char* TypeName(Type t) {
  switch (t) {
  case Type::KeyDown:
    return "key down";
  case Type::KeyUp:
    return "key up";
  case Type::MouseMove:
    return "mouse move";
  case Type::MouseButtonDown:
    return "mouse button down";
  case Type::MouseButtonUp:
    return "mouse button up";
  case Type::Wheel:
    return "wheel";
  case Type::TouchBegan:
    return "touch began";
  case Type::TouchMoved:
    return "touch moved";
  case Type::TouchEnded:
    return "touch ended";
  case Type::TouchCanceled:
    return "touch cancelled";
  }
  return "unknown";
}

// A function-local static, so CurrentSnapshot can return a reference that stays valid after the
// call when there is no engine.
const InputSnapshot& EmptySnapshot() {
  static const InputSnapshot empty;
  return empty;
}

Input* Current() {
  Engine* e = Engine::TryGet();
  return e ? &e->input() : nullptr;
}

const InputSnapshot& CurrentSnapshot() {
  Input* in = Current();
  return in ? in->snapshot() : EmptySnapshot();
}

// A touch in one of these phases stays in touches_ until the next BeginFrame erases it, so its
// last phase can be reported for one frame.
bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

} // namespace

Input::Input() : gestures_(std::make_unique<GestureTracker>()), screen_(Screen::processState()) {}

// Defined here, where GestureTracker is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Input::~Input() = default;

void Input::Feed(const InputEvent& event) {
  // One NaN let through would stick: it would land in mousePosition_, a touch position or the
  // scroll sum and spread to the deltas computed from them.
  if (Carries(event.type) && !(std::isfinite(event.value.x) && std::isfinite(event.value.y))) {
    Log::Warning("Input: {} with a position or delta that is not finite ({}, {}); dropped", TypeName(event.type),
                 event.value.x, event.value.y);
    return;
  }
  if (event.type == Type::KeyDown || event.type == Type::KeyUp) {
    const auto k = static_cast<int>(event.key);
    // ApplyKey and ReleaseAll index bitsets of kKeyCodeCount bits with this code, so one past the
    // end must be stopped before it is queued.
    if (k >= kKeyCodeCount) {
      Log::Warning("Input: {} for key code {}, which no key has; dropped", TypeName(event.type), k);
      return;
    }
    if (event.key == KeyCode::None) return; // a host key with no engine key
  }
  // MouseButtonKey answers None for a button out of range. If queued, the event would set the bit
  // of KeyCode::None and make anyKey true with no real key held.
  if ((event.type == Type::MouseButtonDown || event.type == Type::MouseButtonUp) &&
      MouseButtonKey(event.id) == KeyCode::None) {
    Log::Warning("Input: {} for mouse button {}, outside 0..{}; dropped", TypeName(event.type), event.id,
                 kMouseButtonCount - 1);
    return;
  }
  pending_.push_back(event);
}

// These helpers fill in the fields their event type uses and go through Feed, so they are checked
// and queued just like events the host builds itself.
void Input::FeedKeyDown(KeyCode key) { Feed({Type::KeyDown, key, 0, {}}); }
void Input::FeedKeyUp(KeyCode key) { Feed({Type::KeyUp, key, 0, {}}); }
void Input::FeedMouseMove(glm::vec2 position) { Feed({Type::MouseMove, KeyCode::None, 0, position}); }
void Input::FeedMouseButtonDown(int button) { Feed({Type::MouseButtonDown, KeyCode::None, button, {}}); }
void Input::FeedMouseButtonUp(int button) { Feed({Type::MouseButtonUp, KeyCode::None, button, {}}); }
void Input::FeedWheel(glm::vec2 delta) { Feed({Type::Wheel, KeyCode::None, 0, delta}); }
void Input::FeedTouchBegan(int fingerId, glm::vec2 p) { Feed({Type::TouchBegan, KeyCode::None, fingerId, p}); }
void Input::FeedTouchMoved(int fingerId, glm::vec2 p) { Feed({Type::TouchMoved, KeyCode::None, fingerId, p}); }
void Input::FeedTouchEnded(int fingerId, glm::vec2 p) { Feed({Type::TouchEnded, KeyCode::None, fingerId, p}); }
void Input::FeedTouchCanceled(int fingerId, glm::vec2 p) { Feed({Type::TouchCanceled, KeyCode::None, fingerId, p}); }

void Input::FeedGamepad(const GamepadState& state) {
  // The finite test comes first because clamp cannot repair a NaN and would turn infinity into
  // full deflection. A stick value of 1.4 becomes 1, a trigger at -0.2 becomes 0, and an infinite
  // axis becomes 0.
  const auto axis = [](float v, float low) { return std::isfinite(v) ? std::clamp(v, low, 1.0f) : 0.0f; };
  gamepad_ = state;
  gamepad_.leftStick = glm::vec2(axis(state.leftStick.x, -1.0f), axis(state.leftStick.y, -1.0f));
  gamepad_.leftTrigger = axis(state.leftTrigger, 0.0f);
  gamepad_.rightTrigger = axis(state.rightTrigger, 0.0f);
}

void Input::ReleaseAll() {
  // The controller rests too, until the host reads it again.
  gamepad_ = GamepadState{.connected = gamepad_.connected};
  // Judged against the state the waiting events will leave, so a press still waiting is released too.
  std::bitset<kKeyCodeCount> held = held_;
  // Finger id and latest position, brought up to date from pending_ below, so that a cancel is
  // reported where the finger last was rather than where it stood at the last frame.
  std::vector<std::pair<int, glm::vec2>> touches;
  for (const LiveTouch& t : touches_)
    if (!Ended(t.phase)) touches.emplace_back(t.fingerId, t.position);
  for (const InputEvent& e : pending_) {
    if (e.type == Type::KeyDown) held.set(static_cast<size_t>(e.key));
    if (e.type == Type::KeyUp) held.reset(static_cast<size_t>(e.key));
    if (e.type == Type::MouseButtonDown) held.set(static_cast<size_t>(MouseButtonKey(e.id)));
    if (e.type == Type::MouseButtonUp) held.reset(static_cast<size_t>(MouseButtonKey(e.id)));
    auto it = std::find_if(touches.begin(), touches.end(), [&](const auto& t) { return t.first == e.id; });
    if (e.type == Type::TouchBegan && it == touches.end()) touches.emplace_back(e.id, e.value);
    if (e.type == Type::TouchMoved && it != touches.end()) it->second = e.value;
    if ((e.type == Type::TouchEnded || e.type == Type::TouchCanceled) && it != touches.end()) touches.erase(it);
  }
  // Mouse buttons share the bitset with keys, so a KeyUp with the button's key code releases them
  // too. With a press of W still waiting, the queue becomes down, up, and the next frame reports
  // both edges with W not held.
  for (int k = 0; k < kKeyCodeCount; ++k)
    if (held[static_cast<size_t>(k)]) pending_.push_back({Type::KeyUp, static_cast<KeyCode>(k), 0, {}});
  for (const auto& [id, position] : touches) pending_.push_back({Type::TouchCanceled, KeyCode::None, id, position});
}

// Returns null for an unknown finger. The pointer goes into touches_, so adding or erasing a touch
// invalidates it.
Input::LiveTouch* Input::FindTouch(int fingerId) {
  for (LiveTouch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Records an edge only when the held state really changes: repeated downs from a key kept pressed
// set no new down bit, and an up for a key that is not held does nothing. A press and release in
// one batch leave both edge bits set and the key not held.
void Input::ApplyKey(KeyCode key, bool pressed) {
  const auto i = static_cast<size_t>(key);
  if (pressed && !held_[i]) {
    held_.set(i);
    snapshot_.down.set(i);
  } else if (!pressed && held_[i]) {
    held_.reset(i);
    snapshot_.up.set(i);
  }
}

// Applies one touch event or puts it off so that a finger shows one phase per frame. Finger 3
// sending began, ended, began, ended in one batch reports Began, Ended, Began, Ended over four
// frames, the rest of the queue moving up each time.
void Input::ApplyTouch(const InputEvent& e, std::vector<InputEvent>& deferred, std::vector<int>& deferredFingers) {
  auto defer = [&] {
    deferred.push_back(e);
    if (std::find(deferredFingers.begin(), deferredFingers.end(), e.id) == deferredFingers.end())
      deferredFingers.push_back(e.id);
  };
  // Once one event of a finger waits for the next frame, its later ones must wait behind it.
  if (std::find(deferredFingers.begin(), deferredFingers.end(), e.id) != deferredFingers.end()) return defer();

  const bool primary = hasPrimaryFinger_ && primaryFinger_ == e.id;
  LiveTouch* t = FindTouch(e.id);
  switch (e.type) {
  case Type::TouchBegan:
  case Type::TouchMoved:
    if (t && Ended(t->phase)) return defer(); // the same id again after it ended this frame: a new touch
    if (!t) {
      // A move without a begin (the touch started before the window had focus) starts the touch.
      touches_.push_back({e.id, e.value, e.value, TouchPhase::Began});
      // Only a finger that starts while there is no primary one takes the role. When the primary
      // finger lifts, fingers already down are not promoted; the next new touch is.
      if (!hasPrimaryFinger_) {
        hasPrimaryFinger_ = true;
        primaryFinger_ = e.id;
        if (simulateMouse_) {
          mousePosition_ = e.value;
          ApplyKey(KeyCode::Mouse0, true);
          mouseHeldByTouch_ = true;
        }
      }
      return;
    }
    t->position = e.value;
    // A new touch stays Began however far it moves in its first frame. Otherwise the comparison is
    // with the frame's start, so a finger that moves away and back within one batch ends as
    // Stationary.
    if (t->phase != TouchPhase::Began)
      t->phase = t->position != t->lastPosition ? TouchPhase::Moved : TouchPhase::Stationary;
    if (primary && simulateMouse_) mousePosition_ = e.value;
    return;
  case Type::TouchEnded:
  case Type::TouchCanceled:
    if (!t || Ended(t->phase)) return;                 // an end for a touch we never saw, or a second end
    if (t->phase == TouchPhase::Began) return defer(); // show Began on this frame, the end on the next
    t->position = e.value;
    t->phase = e.type == Type::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    if (primary) {
      hasPrimaryFinger_ = false;
      if (simulateMouse_) mousePosition_ = e.value;
      // Tests the flag, not simulateMouse_, so that a touch releases Mouse0 only if a touch
      // pressed it and the press has not been handed back already.
      if (mouseHeldByTouch_) {
        ApplyKey(KeyCode::Mouse0, false);
        mouseHeldByTouch_ = false;
      }
    }
    return;
  default:
    return;
  }
}

void Input::Apply(const InputEvent& e, std::vector<InputEvent>& deferred, std::vector<int>& deferredFingers) {
  switch (e.type) {
  case Type::KeyDown:
    ApplyKey(e.key, true);
    break;
  case Type::KeyUp:
    ApplyKey(e.key, false);
    break;
  case Type::MouseButtonDown:
    ApplyKey(MouseButtonKey(e.id), true);
    break;
  case Type::MouseButtonUp:
    ApplyKey(MouseButtonKey(e.id), false);
    break;
  case Type::MouseMove:
    mousePosition_ = e.value;
    break;
  case Type::Wheel:
    // Adds up, so several wheel events in one batch count together; BeginFrame zeroes the sum
    // first.
    snapshot_.scrollDelta += e.value;
    break;
  default:
    ApplyTouch(e, deferred, deferredFingers);
    break;
  }
}

void Input::BeginFrame(float unscaledDt) {
  snapshot_.down.reset();
  snapshot_.up.reset();
  snapshot_.scrollDelta = glm::vec2(0.0f);
  // Taken before the batch runs, so mouseDelta covers all moves of the frame: from (10, 10) by way
  // of (50, 10) to (30, 10) gives (20, 0).
  const glm::vec2 previousMouse = mousePosition_;

  // Finished touches were reported on the last frame. They must go before the batch runs, or a
  // finger id used again would be deferred once more.
  std::erase_if(touches_, [](const LiveTouch& t) { return Ended(t.phase); });
  for (LiveTouch& t : touches_) {
    t.lastPosition = t.position;
    t.phase = TouchPhase::Stationary;
  }

  std::vector<InputEvent> batch;
  // Empties pending_ before applying, so the deferred events can be put back without running
  // twice.
  batch.swap(pending_);
  std::vector<InputEvent> deferred;
  std::vector<int> deferredFingers;
  for (const InputEvent& e : batch) Apply(e, deferred, deferredFingers);
  // Deferred events are older than anything fed from now on.
  pending_.insert(pending_.begin(), deferred.begin(), deferred.end());

  snapshot_.held = held_;
  // Must come before the next line, which overwrites the state being saved.
  snapshot_.previousGamepad = snapshot_.gamepad;
  snapshot_.gamepad = gamepad_;
  snapshot_.mousePosition = mousePosition_;
  snapshot_.mouseDelta = mousePosition_ - previousMouse;
  snapshot_.touches.clear();
  for (const LiveTouch& t : touches_) {
    // The first finger stays reported on the frame it is lifted, after it stopped being the primary one.
    const bool first = t.fingerId == primaryFinger_ && (hasPrimaryFinger_ || Ended(t.phase));
    // Other fingers are still tracked in touches_ and merely left out of the snapshot, so
    // switching multi-touch back on shows them again at the next frame.
    if (!multiTouch_ && !first) continue;
    const glm::vec2 delta = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - t.lastPosition;
    snapshot_.touches.push_back({t.fingerId, t.position, delta, t.phase});
  }

  // Runs last because the gestures read the finished snapshot; subscribers called by Dispatch
  // therefore see this frame's input in the static queries.
  gestures_->Update(snapshot_, unscaledDt, screen_.dpi, mousePresent_);
  gestures_->Dispatch();
}

void Input::EndFrame() { gestures_->Compact(); }

bool Input::GetKey(KeyCode key) { return CurrentSnapshot().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return CurrentSnapshot().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return CurrentSnapshot().GetKeyUp(key); }
bool Input::GetMouseButton(int button) { return CurrentSnapshot().GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return CurrentSnapshot().GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return CurrentSnapshot().GetKeyUp(MouseButtonKey(button)); }
bool Input::anyKey() { return CurrentSnapshot().held.any(); }
bool Input::anyKeyDown() { return CurrentSnapshot().down.any(); }
glm::vec2 Input::mousePosition() { return CurrentSnapshot().mousePosition; }
glm::vec2 Input::mouseScrollDelta() { return CurrentSnapshot().scrollDelta; }

GamepadState Input::gamepad() { return CurrentSnapshot().gamepad; }
GamepadState Input::previousGamepad() { return CurrentSnapshot().previousGamepad; }

// Read straight from the Input, not the snapshot, so a change by SetMousePresent shows at once.
bool Input::mousePresent() {
  Input* in = Current();
  return in && in->mousePresent_;
}

int Input::touchCount() { return static_cast<int>(CurrentSnapshot().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = CurrentSnapshot().touches;
  if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
    Log::Warning("Input: GetTouch({}) with {} touches this frame; no such touch", index, touches.size());
    return {-1, {}, {}, TouchPhase::Canceled};
  }
  return touches[static_cast<size_t>(index)];
}

// Without an engine this answers true, the same as the member's default.
bool Input::multiTouchEnabled() {
  Input* in = Current();
  return !in || in->multiTouch_;
}

void Input::SetMultiTouchEnabled(bool enabled) {
  if (Input* in = Current()) in->multiTouch_ = enabled;
}

bool Input::simulateMouseWithTouches() {
  Input* in = Current();
  return !in || in->simulateMouse_;
}

void Input::SetSimulateMouseWithTouches(bool simulate) {
  Input* in = Current();
  if (!in) return;
  in->simulateMouse_ = simulate;
  // A button held by a finger would otherwise stay down for ever.
  if (!simulate && in->mouseHeldByTouch_) {
    // Cleared first, so the finger's later end does not release the button again. The release goes
    // through the queue, which makes its up edge appear on the next frame like any other.
    in->mouseHeldByTouch_ = false;
    in->pending_.push_back({Type::MouseButtonUp, KeyCode::None, 0, {}});
  }
}

} // namespace engine
