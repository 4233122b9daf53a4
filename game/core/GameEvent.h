#pragma once
// A plain observer for what happens in the game: whoever raises an event (the model, the GP ledger) knows nothing of
// who listens (the arcade, the counters on screen, the goals). Handlers run at once, on the main thread, in the frame
// phase of whoever raises; a subscription ends when its Subscription is destroyed, so a behaviour keeps its
// subscriptions as members and they end with it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// Keeps one handler subscribed; moving hands it on, destroying or Reset ends it.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
  std::function<void()> cancel_;
};

// One kind of event: handlers are called in the order they subscribed. A handler may end its own or another
// subscription while the event is being raised; a handler added during a raise first hears the next one.
template <typename... Args> class GameEvent {
public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    slots_.push_back(slot);
    std::weak_ptr<Slot> weak = slot;
    return Subscription([this, weak] {
      if (auto s = weak.lock()) {
        s->live = false;
        std::erase(slots_, s);
      }
    });
  }

  void Raise(Args... args) const {
    if (slots_.empty()) return;
    const auto slots = slots_; // a handler may subscribe or end subscriptions meanwhile
    for (const auto& s : slots)
      if (s->live) s->handler(args...);
  }

  bool empty() const { return slots_.empty(); }

private:
  struct Slot {
    Handler handler;
    bool live;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
};

} // namespace game
