/*
 * Turns touches, or the mouse when there are none, into fingers and reports them to subscribers.
 * Update matches the snapshot's contacts with the tracks kept from earlier frames, rebuilds the
 * finger lists and derives pinch and movement from them. Dispatch hands out those results, so it
 * has to follow Update, and Compact later removes the entries of ended subscriptions. The tracks
 * carry a finger's start, last position and age from frame to frame. The static functions forward
 * to the current engine's tracker.
 */
#include "engine/input/Gestures.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

// The source must end up empty, or its destructor would cancel the subscription that has just
// moved here.
Subscription::Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far before taking over the other one.
    Reset();
    cancel_ = std::exchange(other.cancel_, nullptr);
  }
  return *this;
}

void Subscription::Reset() {
  if (!cancel_) return;
  // Emptied before the call, so a Reset reached again from inside the cancel finds nothing to do.
  auto cancel = std::exchange(cancel_, nullptr);
  cancel();
}

// A list of callbacks that may subscribe or unsubscribe from inside a callback.
template <typename T> class GestureTracker::Signal {
public:
  Subscription Add(std::function<void(const T&)> callback) {
    // Ids are not reused, so they still name the right entry after Compact has shifted positions.
    const uint64_t id = core_->nextId++;
    core_->entries.push_back({id, std::move(callback)});
    // The weak pointer lets a Subscription outlive the tracker: the lock then fails and cancelling
    // does nothing. While the list lives, cancelling only empties the callback, because erasing
    // the entry would shift the indexes of a running Emit.
    std::weak_ptr<Core> weak = core_;
    return Subscription([weak, id] {
      if (auto core = weak.lock())
        for (Entry& e : core->entries)
          if (e.id == id) e.callback = nullptr;
    });
  }

  void Emit(const T& value) {
    // Callbacks added during this pass wait for the next one; the callback is copied because a subscription made
    // inside it may move the list.
    const size_t n = core_->entries.size();
    // A count rather than a flag, so that nested passes keep Compact off until the outermost one
    // ends.
    ++core_->emitting;
    for (size_t i = 0; i < n; ++i) {
      // Tested as each entry is reached, so a callback cancelled earlier in this same pass is not
      // called.
      if (!core_->entries[i].callback) continue;
      auto callback = core_->entries[i].callback;
      callback(value);
    }
    --core_->emitting;
  }

  void Compact() {
    if (core_->emitting == 0) std::erase_if(core_->entries, [](const Entry& e) { return !e.callback; });
  }

private:
  struct Entry {
    uint64_t id;
    std::function<void(const T&)> callback;
  };
  struct Core {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    int emitting = 0;
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

GestureTracker::GestureTracker()
    : onGesture_(std::make_unique<Signal<GestureEvent>>()), onTap_(std::make_unique<Signal<Finger>>()),
      onFingerDown_(std::make_unique<Signal<Finger>>()), onFingerUp_(std::make_unique<Signal<Finger>>()) {}

// Defined here because destroying the unique_ptr members needs the complete Signal type.
GestureTracker::~GestureTracker() = default;

void GestureTracker::Update(const InputSnapshot& snapshot, float dt, float dpi, bool mousePresent) {
  struct Contact {
    int index;
    glm::vec2 position;
    bool began;
    bool ended;
    bool canceled;
  };
  std::vector<Contact> contacts;
  if (!snapshot.touches.empty()) {
    for (const Touch& t : snapshot.touches)
      contacts.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began,
                          t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled,
                          t.phase == TouchPhase::Canceled});
  } else if (mousePresent) {
    // The three buttons make one finger: it goes down with the first button and lifts only when
    // none is held, so changing buttons without a gap is one press.
    bool held = false;
    bool pressed = false;
    for (int b = 0; b < 3; ++b) {
      held = held || snapshot.GetKey(MouseButtonKey(b));
      pressed = pressed || snapshot.GetKeyDown(MouseButtonKey(b));
    }
    const bool known =
        std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.index == kMouseFingerId; });
    // A press and release between two frames still makes a finger that goes down and up on this frame.
    if (held || pressed || known) contacts.push_back({kMouseFingerId, snapshot.mousePosition, !known, !held, false});
  }

  fingers_.clear();
  fingersDown_.clear();
  fingersUp_.clear();
  taps_.clear();
  // Each contact still touching sets its mark again below; tracks left unmarked are removed after
  // the loop.
  for (Track& t : tracks_) t.seen = false;
  // At 160 dpi the default 0.25 inch allows 40 pixels.
  const float tapMaxPixels = settings_.tapMaxMovementInches * dpi;

  for (const Contact& c : contacts) {
    auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.index == c.index; });
    Finger f;
    f.index = c.index;
    f.screenPosition = c.position;
    // A Began for an id that is still tracked restarts the track, so start and age do not carry
    // over from the earlier press.
    if (it == tracks_.end() || c.began) {
      // A finger we have not seen before counts as new even without its Began (multi-touch was switched back on).
      if (it == tracks_.end()) it = tracks_.insert(tracks_.end(), Track{});
      *it = Track{c.index, c.position, c.position, 0.0f, 0.0f, false};
      f.down = true;
    } else {
      // Age is 0 on the frame of the press and grows from the next one. With frames of 0.1 s, a
      // lift two frames later has age 0.2 and can be a tap under the default 0.25; three frames
      // later it cannot.
      it->age += dt;
    }
    it->seen = true;
    // Keeps the largest distance so far, so a finger that strays and comes back is still no tap.
    it->farthest = std::max(it->farthest, glm::distance(c.position, it->start));
    // Read before the track takes the new position below, or the delta would come out as zero.
    f.lastScreenPosition = it->last;
    f.startScreenPosition = it->start;
    f.screenDelta = f.screenPosition - f.lastScreenPosition;
    f.age = it->age;
    it->last = c.position;
    if (c.ended) {
      f.up = true;
      // A cancelled touch counts as lifted but not as a tap.
      f.tap = !c.canceled && f.age <= settings_.tapMaxSeconds && it->farthest <= tapMaxPixels;
      it->seen = false; // lifted: forget it
    }
    // A quick press can be in the down, up and tap lists on one frame, but a lifted finger is left
    // out of fingers_.
    if (f.down) fingersDown_.push_back(f);
    if (f.up) fingersUp_.push_back(f);
    if (f.tap) taps_.push_back(f);
    if (!f.up) fingers_.push_back(f);
  }
  // Fingers that vanished without being lifted (the mouse when a real touch arrives) are dropped without events.
  std::erase_if(tracks_, [](const Track& t) { return !t.seen; });

  // Both use only fingers still touching, each compared with its own last position, so a finger
  // that lands or lifts causes no jump.
  pinchScale_ = Gestures::PinchScale(fingers_);
  screenDelta_ = Gestures::ScreenDelta(fingers_);
}

void GestureTracker::Dispatch() {
  for (const Finger& f : fingersDown_) onFingerDown_->Emit(f);
  for (const Finger& f : fingersUp_) onFingerUp_->Emit(f);
  for (const Finger& f : taps_) onTap_->Emit(f);
  // The event's span views fingers_, which the next Update rebuilds; a subscriber that wants the
  // fingers for longer must copy them.
  if (!fingers_.empty()) onGesture_->Emit(GestureEvent{fingers_, pinchScale_, screenDelta_});
}

void GestureTracker::Compact() {
  onGesture_->Compact();
  onTap_->Compact();
  onFingerDown_->Compact();
  onFingerUp_->Compact();
}

Subscription GestureTracker::OnGesture(std::function<void(const GestureEvent&)> callback) {
  return onGesture_->Add(std::move(callback));
}
Subscription GestureTracker::OnTap(std::function<void(const Finger&)> callback) {
  return onTap_->Add(std::move(callback));
}
Subscription GestureTracker::OnFingerDown(std::function<void(const Finger&)> callback) {
  return onFingerDown_->Add(std::move(callback));
}
Subscription GestureTracker::OnFingerUp(std::function<void(const Finger&)> callback) {
  return onFingerUp_->Add(std::move(callback));
}

namespace {

GestureTracker* CurrentTracker() {
  // Without an engine the reads fall back to no fingers, scale 1 and no movement, while settings
  // and the subscriptions go through Engine::Get.
  Engine* e = Engine::TryGet();
  return e ? &e->input().gestures() : nullptr;
}

// The pointer to member picks the list, and the span returned is a view that holds until the next
// Update.
std::span<const Finger> ListOf(const std::vector<Finger>& (GestureTracker::*list)() const) {
  GestureTracker* g = CurrentTracker();
  if (!g) return {};
  return (g->*list)();
}

} // namespace

std::span<const Finger> Gestures::fingers() { return ListOf(&GestureTracker::fingers); }
std::span<const Finger> Gestures::fingersDown() { return ListOf(&GestureTracker::fingersDown); }
std::span<const Finger> Gestures::fingersUp() { return ListOf(&GestureTracker::fingersUp); }
std::span<const Finger> Gestures::taps() { return ListOf(&GestureTracker::taps); }

float Gestures::pinchScale() {
  GestureTracker* g = CurrentTracker();
  return g ? g->pinchScale() : 1.0f;
}

glm::vec2 Gestures::screenDelta() {
  GestureTracker* g = CurrentTracker();
  return g ? g->screenDelta() : glm::vec2(0.0f);
}

// Returns the tracker's own settings, so a change counts from the next Update.
GestureSettings& Gestures::settings() { return Engine::Get().input().gestures().settings(); }

Subscription Gestures::OnGesture(std::function<void(const GestureEvent&)> callback) {
  return Engine::Get().input().gestures().OnGesture(std::move(callback));
}
Subscription Gestures::OnTap(std::function<void(const Finger&)> callback) {
  return Engine::Get().input().gestures().OnTap(std::move(callback));
}
Subscription Gestures::OnFingerDown(std::function<void(const Finger&)> callback) {
  return Engine::Get().input().gestures().OnFingerDown(std::move(callback));
}
Subscription Gestures::OnFingerUp(std::function<void(const Finger&)> callback) {
  return Engine::Get().input().gestures().OnFingerUp(std::move(callback));
}

float Gestures::PinchScale(std::span<const Finger> fingers) {
  if (fingers.size() < 2) return 1.0f;
  glm::vec2 now(0.0f);
  glm::vec2 before(0.0f);
  for (const Finger& f : fingers) {
    now += f.screenPosition;
    before += f.lastScreenPosition;
  }
  const float n = static_cast<float>(fingers.size());
  now /= n;
  before /= n;
  // The spreads stay sums, since the finger count cancels out in the ratio. Two fingers 100 pixels
  // apart that move to 150 apart give 150 / 100 = 1.5.
  float spreadNow = 0.0f;
  float spreadBefore = 0.0f;
  for (const Finger& f : fingers) {
    spreadNow += glm::distance(f.screenPosition, now);
    spreadBefore += glm::distance(f.lastScreenPosition, before);
  }
  // Fingers that were all on one pixel have no spread to compare against.
  if (spreadBefore <= 1e-4f) return 1.0f;
  return spreadNow / spreadBefore;
}

// Opposite movements cancel: two fingers that each move 10 pixels apart give zero, so an even
// pinch does not count as a drag.
glm::vec2 Gestures::ScreenDelta(std::span<const Finger> fingers) {
  if (fingers.empty()) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const Finger& f : fingers) sum += f.screenDelta;
  return sum / static_cast<float>(fingers.size());
}

// Zero is also the bottom-left corner of the screen, so a caller has to test for an empty list to
// tell the two apart.
glm::vec2 Gestures::ScreenCenter(std::span<const Finger> fingers) {
  if (fingers.empty()) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (const Finger& f : fingers) sum += f.screenPosition;
  return sum / static_cast<float>(fingers.size());
}

} // namespace engine
