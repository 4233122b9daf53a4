#pragma once
// Timed routines: C++20 coroutines that wait between their steps. A routine function returns Routine and waits
// with co_await:
//   co_await Seconds{0.05f};        scaled time; resumes in the routine phase of the first frame at or past it
//   co_await SecondsRealtime{1.0f}; the same in unscaled time (runs while the game is paused)
//   co_await NextFrame{};           resumes in the routine phase of the next frame
//   co_await EndOfFrame{};          resumes after this frame is drawn (the next frame's end if already there)
//   co_await Until{[&]{ ... }};     resumes in the first routine phase (from the next frame) where it holds
//   co_await OtherRoutine(...);     runs the other routine inside this one and continues when it finishes
//   co_await handle;                waits for a routine started separately (RoutineHandle) to finish
// A routine is started by Behaviour::StartRoutine and runs up to its first wait at once. It belongs to that
// behaviour and stops (its frame destroyed, no further step) when the behaviour's object is deactivated or
// destroyed, or through StopRoutine.
// Control passes between a routine and the routine it awaits through the scheduler, never by one resuming the
// other: an awaiter names the routine to run next (RoutineState::next) and suspends, and the scheduler's resume
// loop runs it. So a chain of nested routines finishing in one step costs no stack, on builds without guaranteed
// tail calls (the browser's) as on the desktop.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

class [[nodiscard]] Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // A finished routine hands control back to the routine that awaited it (if any).
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a part of the awaiting one, at once.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  void await_suspend(Handle awaiting) noexcept;
  void await_resume();

  Handle release() { return std::exchange(h_, nullptr); }

private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// What a suspended routine waits for.
enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Routine };

struct RoutineState {
  Ref<Behaviour> owner;
  bool hasOwner = false;
  Routine::Handle root;
  Routine::Handle current; // the innermost routine of the chain: the one a wait resumes
  Routine::Handle next;    // set by an awaiter within a step: the routine the resume loop runs next
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  std::weak_ptr<RoutineState> awaited;
  uint64_t waitFrame = 0;
  uint64_t waitPass = 0;
  bool running = false;
  bool stopped = false;
  bool done = false;
  RoutineScheduler* scheduler = nullptr;
};

// A handle to a started routine; tests false once it has finished or stopped.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
  }
  explicit operator bool() const { return running(); }
  std::weak_ptr<RoutineState> state() const { return state_; }

  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate = {});
} // namespace detail

struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, static_cast<double>(seconds)); }
  void await_resume() const noexcept {}
};

struct SecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Realtime, static_cast<double>(seconds)); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0.0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0.0); }
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Until, 0.0, predicate); }
  void await_resume() const noexcept {}
};

// Runs every routine of the engine. Owned by the Engine; the frame loop calls the two phases.
class RoutineScheduler {
public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts a routine (owner may be null for engine-owned routines) and runs it to its first wait.
  RoutineHandle Start(Routine routine, Behaviour* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Behaviour* owner);
  // The routine phase after Update: seconds, next-frame, until and routine waits.
  void RunUpdatePhase();
  // After drawing: end-of-frame waits.
  void RunEndOfFramePhase();
  size_t count() const { return states_.size(); }
  // Destroys every routine at once (engine shutdown).
  void Clear();

  // Current clocks, set by the engine each frame.
  double time = 0.0;
  double realtime = 0.0;
  uint64_t frame = 0;
  uint64_t pass = 0;

private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  void Finish(RoutineState& s);
  void Compact();
  // One pass over the routines: the dead owners' routines stop, and those whose wait ready() accepts resume.
  template <typename Ready> void RunPhase(Ready&& ready);
  std::vector<std::shared_ptr<RoutineState>> states_;
  bool iterating_ = false;
};

} // namespace engine
