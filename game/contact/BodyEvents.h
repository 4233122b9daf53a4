#pragma once
// What bodies do that someone above the model counts. The model and the bodies raise these (a body destroyed by
// damage, asteroid mass taken in, another body devoured by a black hole) and never call the arcade: while an arcade
// runs, its controller subscribes, pays the GP, counts the mass and answers which system is the player's. In every
// other scene nobody listens, so a raise costs nothing and IsPlayerSolar is false.
//
// Handlers run at once, on the main thread, in the frame phase of whoever raises (physics steps for contacts,
// routines for growth); a subscription ends when its Subscription is destroyed, so a behaviour keeps its
// subscriptions as members and they end with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class PlanetSystem;
class SolarSystem;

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
template <typename... Args> class BodyEvent {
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

struct BodyEvents {
  // A body's hit points ran out (it is deactivated and explodes right after); reward is the GP it is worth to
  // whoever destroyed it.
  static BodyEvent<PlanetSystem&, std::int32_t>& Destroyed();
  // A body took in mass (world mass units) from an asteroid, whether the mass went to the body, a zone or the
  // system's gathering, or a black hole took a tenth of a body it devours.
  static BodyEvent<PlanetSystem&, std::int32_t>& Absorbed();
  // A black hole swallowed another body; reward is the GP the swallowed body is worth.
  static BodyEvent<PlanetSystem&, std::int32_t>& Devoured();

  // Whether solar is the system the player flies; false without an answerer or for a missing system.
  static bool IsPlayerSolar(const SolarSystem* solar);
  // Whether an arcade runs, that is, someone answers IsPlayerSolar: the contact, drain and pull rules of bodies
  // apply only then.
  static bool IsArcadeRunning();
  // Sets who answers IsPlayerSolar (the arcade's controller) until the returned subscription ends.
  [[nodiscard]] static Subscription AnswerPlayerSolar(std::function<bool(const SolarSystem*)> answer);
};

} // namespace game
