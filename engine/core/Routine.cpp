/*
 * Drives coroutines from a list of shared states. Start runs a routine to its first wait; awaiters
 * record in its state what it waits for, and the two phases later resume those whose condition
 * holds. Resume walks a chain of nested routines through next, and Finish destroys the root frame
 * once the routine is done or stopped. The clocks and frame must be set before a phase runs, since
 * waits are measured against them.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Lets a wait end when the clock misses the deadline by rounding alone: time 0.299995 already
// satisfies an until of 0.3.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A root has no parent, so next stays null and the loop in Resume ends.
  if (p.parent && p.state) p.state->next = p.parent;
}

void Routine::await_suspend(Handle awaiting) noexcept {
  auto& child = h_.promise();
  // Sharing the state lets a wait inside the child suspend the whole chain; Resume later continues
  // at the child, not at the awaiter.
  child.state = awaiting.promise().state;
  child.parent = awaiting;
  // Every routine runs under a scheduler (Start gives the root its state, and each child inherits it).
  if (child.state) child.state->next = h_;
}

void Routine::await_resume() {
  // A child's error surfaces at the parent's co_await, where it can be caught; uncaught, it climbs
  // to the root and Resume logs it.
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = WaitKind::Routine;
  s->awaited = state_;
  s->waitFrame = s->scheduler ? s->scheduler->frame : 0;
  s->waitPass = s->scheduler ? s->scheduler->pass : 0;
}

void detail::SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = kind;
  s->predicate = std::move(predicate);
  if (s->scheduler) {
    const double base = kind == WaitKind::Realtime ? s->scheduler->realtime : s->scheduler->time;
    // Seconds{0.05f} awaited at time 1.00 gives until 1.05, so with frames at 1.02, 1.04 and 1.06
    // the third resumes it.
    s->until = base + seconds;
    s->waitFrame = s->scheduler->frame;
    s->waitPass = s->scheduler->pass;
  }
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& s : states_)
    if (s->root) {
      s->root.destroy();
      s->root = nullptr;
      s->stopped = true;
    }
  states_.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  if (!routine) return {};
  // Returning here destroys the frame through the routine argument, before any step of it has run.
  if (owner && !owner->object().activeInHierarchy()) {
    Log::Warning("routine not started: object \"{}\" is inactive", owner->object().name());
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->owner = Ref<Behaviour>(owner);
  s->hasOwner = owner != nullptr;
  s->root = routine.release();
  s->current = s->root;
  s->scheduler = this;
  s->root.promise().state = s.get();
  states_.push_back(s);
  ++pass; // the first step runs now; its wait counts from here
  Resume(s);
  return RoutineHandle(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  s->wait = WaitKind::None;
  s->running = true;
  // The trampoline: each resume runs one routine of the chain until it waits, finishes or awaits another; the
  // awaiter it stopped at names the routine that runs next (the child it awaits, or the parent of one finished).
  s->next = s->current;
  while (Routine::Handle h = std::exchange(s->next, nullptr)) {
    s->current = h;
    h.resume();
  }
  s->running = false;
  if (s->root.done()) {
    if (auto e = s->root.promise().error) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        Log::Error("routine ended by an error: {}", ex.what());
      } catch (...) {
        Log::Error("routine ended by an unknown error");
      }
    }
    s->done = true;
  }
  if (s->done || s->stopped) Finish(*s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.running) return; // destroyed when its current step returns
  if (s.root) {
    s.root.destroy();
    s.root = nullptr;
    s.current = nullptr;
  }
  if (!s.done) s.stopped = true;
  // Erasing during a pass would shift the indices RunPhase walks; it compacts after its loop
  // instead.
  if (!iterating_) Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.state().lock()) {
    s->stopped = true;
    Finish(*s);
  }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  bool any = false;
  for (auto& s : states_)
    if (s->hasOwner && s->owner.key() == owner && !s->stopped && !s->done) {
      s->stopped = true;
      any = true;
    }
  if (!any) return;
  // Finish may compact the list, so collect first.
  std::vector<std::shared_ptr<RoutineState>> victims;
  // This includes a routine stopped from within its own step, which Finish leaves to Resume.
  for (auto& s : states_)
    if (s->stopped && s->root) victims.push_back(s);
  for (auto& s : victims) Finish(*s);
}

void RoutineScheduler::Compact() {
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return !s->root; }), states_.end());
}

template <typename Ready> void RoutineScheduler::RunPhase(Ready&& ready) {
  ++pass;
  const uint64_t thisPass = pass;
  iterating_ = true;
  // Routines started during the pass are not visited: their first step has just run.
  const size_t n = states_.size();
  for (size_t i = 0; i < n && i < states_.size(); ++i) {
    std::shared_ptr<RoutineState> s = states_[i];
    if (!s->root || s->stopped || s->done) continue;
    // An unowned routine has an empty Ref too, so hasOwner tells it from one whose owner is gone.
    if (s->hasOwner && !s->owner) {
      s->stopped = true;
      Finish(*s);
      continue;
    }
    if (s->waitPass >= thisPass) continue;
    if (ready(*s)) Resume(s);
  }
  iterating_ = false;
  Compact();
}

void RoutineScheduler::RunUpdatePhase() {
  RunPhase([this](const RoutineState& s) {
    switch (s.wait) {
    case WaitKind::Seconds:
      // The frame test makes even Seconds{0} wait for the next frame.
      return frame > s.waitFrame && time + kTimeEpsilon >= s.until;
    case WaitKind::Realtime:
      return frame > s.waitFrame && realtime + kTimeEpsilon >= s.until;
    case WaitKind::NextFrame:
      return frame > s.waitFrame;
    case WaitKind::Until:
      return frame > s.waitFrame && (!s.predicate || s.predicate());
    case WaitKind::Routine: {
      auto a = s.awaited.lock();
      // With no frame test, a waiter listed after the awaited routine can continue in the pass
      // that finishes it; one listed before continues in the next update phase.
      return !a || a->done || a->stopped;
    }
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      return false;
    }
    return false;
  });
}

void RoutineScheduler::RunEndOfFramePhase() {
  RunPhase([](const RoutineState& s) { return s.wait == WaitKind::EndOfFrame; });
}

} // namespace engine
