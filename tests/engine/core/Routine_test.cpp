// Routine timing over simulated frames at 60 frames per second.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {
using namespace engine;

struct Runner : Behaviour {
  std::vector<uint64_t> steps; // frame numbers at which the routine passed a step
  void Mark() { steps.push_back(Time::frameCount()); }
};

Routine WaitSeconds(Runner& r, float s) {
  r.Mark();
  co_await Seconds{s};
  r.Mark();
}

Routine WaitNextFrame(Runner& r) {
  co_await NextFrame{};
  r.Mark();
}

Routine WaitEndOfFrame(Runner& r) {
  co_await EndOfFrame{};
  r.Mark();
}

Routine Forever(Runner& r) {
  for (;;) {
    r.Mark();
    co_await Seconds{0.05f};
  }
}

Routine Child(Runner& r) {
  co_await Seconds{0.1f};
  r.Mark();
}

Routine Parent(Runner& r) {
  co_await Child(r);
  r.Mark();
  co_await Child(r);
  r.Mark();
}

class RoutineTest : public ::testing::Test {
protected:
  Engine engine;
  Runner* runner = CreateObject("runner")->AddComponent<Runner>();
  void Frame() { engine.Frame(1.0f / 60); }
};

TEST_F(RoutineTest, SecondsWaitResumesOnTheThirdFrameAt60Fps) {
  Frame(); // frame 1
  runner->StartRoutine(WaitSeconds(*runner, 0.05f));
  ASSERT_EQ(runner->steps, (std::vector<uint64_t>{1})) << "runs to its first wait at once";
  for (int i = 0; i < 5; ++i) Frame();
  // 0.05 s = 3 frames of 1/60 s: resumes in frame 4
  EXPECT_EQ(runner->steps, (std::vector<uint64_t>{1, 4}));
}

TEST_F(RoutineTest, EndOfFrameAndNextFrameDiffer) {
  struct Starter : Behaviour {
    Runner* r = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      r->StartRoutine(WaitEndOfFrame(*r));
      r->StartRoutine(WaitNextFrame(*r));
    }
  };
  auto* s = CreateObject("starter")->AddComponent<Starter>();
  s->r = runner;
  Frame(); // frame 1: both started in Update
  EXPECT_EQ(runner->steps, (std::vector<uint64_t>{1})) << "end of frame resumes in the same frame";
  Frame();
  EXPECT_EQ(runner->steps, (std::vector<uint64_t>{1, 2})) << "next frame resumes one frame later";
}

TEST_F(RoutineTest, SecondsFollowTimeScale) {
  Frame();
  runner->StartRoutine(WaitSeconds(*runner, 0.05f));
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(runner->steps.size(), 1u) << "paused game time holds the wait";
  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(RoutineTest, UntilWaitsForTheCondition) {
  bool go = false;
  auto routine = [](Runner& r, bool& flag) -> Routine {
    co_await Until{[&flag] { return flag; }};
    r.Mark();
  };
  runner->StartRoutine(routine(*runner, go));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(runner->steps.empty());
  go = true;
  Frame();
  EXPECT_EQ(runner->steps.size(), 1u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItInside) {
  Frame();
  runner->StartRoutine(Parent(*runner));
  for (int i = 0; i < 20; ++i) Frame();
  // child finishes after 6 frames (0.1 s), parent continues in the same phase; then again.
  EXPECT_EQ(runner->steps, (std::vector<uint64_t>{7, 7, 13, 13}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineHandle) {
  Frame();
  RoutineHandle h = runner->StartRoutine(Child(*runner));
  auto waiter = [](Runner& r, RoutineHandle other) -> Routine {
    co_await other;
    r.Mark();
  };
  runner->StartRoutine(waiter(*runner, h));
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(runner->steps.size(), 2u);
  EXPECT_LE(runner->steps[1] - runner->steps[0], 1u);
}

TEST_F(RoutineTest, StopsWhenObjectDeactivatedOrDestroyedOrStopped) {
  Frame();
  RoutineHandle h = runner->StartRoutine(Forever(*runner));
  for (int i = 0; i < 6; ++i) Frame();
  const size_t before = runner->steps.size();
  EXPECT_EQ(before, 3u); // frames 1, 4, 7
  runner->object().SetActive(false);
  EXPECT_FALSE(h.running());
  runner->object().SetActive(true);
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(runner->steps.size(), before) << "reactivation does not restart it";

  RoutineHandle h2 = runner->StartRoutine(Forever(*runner));
  runner->StopRoutine(h2);
  EXPECT_FALSE(h2.running());

  runner->StartRoutine(Forever(*runner));
  const size_t mid = runner->steps.size();
  Destroy(&runner->object());
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(engine.routines().count(), 0u);
  (void)mid;
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutine) {
  runner->object().SetActive(false);
  RoutineHandle h = runner->StartRoutine(Forever(*runner));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(runner->steps.empty());
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectStopsCleanly) {
  auto selfStop = [](Runner& r) -> Routine {
    co_await NextFrame{};
    r.Mark();
    r.object().SetActive(false);
    r.Mark(); // the current step still finishes
    co_await NextFrame{};
    r.Mark();
  };
  runner->StartRoutine(selfStop(*runner));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(runner->steps.size(), 2u);
}

// A chain of routines each awaiting the next, 1,000 deep: the innermost waits a frame, then the whole chain
// finishes in that one step. Every level runs from the scheduler's resume loop, at one stack depth, going down
// and coming back up (handing control over by resuming the other routine would stack 1,000 resumes where the
// compiler cannot make them tail calls, as on the browser build).
struct Chain {
  std::vector<int> order;               // +depth on the way down, -depth on the way back up
  std::vector<std::uintptr_t> stackTop; // the step's stack frame at each level, down and up
  std::vector<uint64_t> frames;         // the frame in which each level continued after its child
  void Mark(int entry) {
    order.push_back(entry);
    stackTop.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  }
};

Routine Deep(Chain& c, int depth, int deepest) {
  c.Mark(depth);
  if (depth == deepest) {
    co_await NextFrame{};
  } else {
    co_await Deep(c, depth + 1, deepest);
  }
  c.Mark(-depth);
  c.frames.push_back(Time::frameCount());
}

TEST_F(RoutineTest, AThousandNestedRoutinesRunInOrderWithoutGrowingTheStack) {
  constexpr int kDeepest = 1000;
  Chain chain;
  Frame(); // frame 1
  RoutineHandle h = runner->StartRoutine(Deep(chain, 1, kDeepest));
  ASSERT_EQ(chain.order.size(), static_cast<size_t>(kDeepest)) << "the whole chain runs down to its wait at once";
  Frame(); // frame 2: the innermost wait is over and every level finishes
  EXPECT_FALSE(h.running());
  ASSERT_EQ(chain.order.size(), 2u * kDeepest);
  for (int i = 0; i < kDeepest; ++i) {
    EXPECT_EQ(chain.order[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(chain.order[static_cast<size_t>(2 * kDeepest - 1 - i)], -(i + 1));
  }
  EXPECT_TRUE(std::all_of(chain.frames.begin(), chain.frames.end(), [](uint64_t f) { return f == 2; }))
      << "each parent continues in the frame its child finished";
  const auto [low, high] = std::minmax_element(chain.stackTop.begin(), chain.stackTop.end());
  // One resume per level would take at least 16 bytes of stack each: 1,000 levels at least 16,000 bytes.
  EXPECT_LT(*high - *low, 1024u) << "the stack grew with the depth of the chain";
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, AChildThatNeverWaitsContinuesItsParentInTheSameStep) {
  auto instant = [](Runner& r) -> Routine {
    r.Mark();
    co_return;
  };
  auto parent = [instant](Runner& r) -> Routine {
    co_await instant(r);
    co_await instant(r);
    r.Mark();
    co_await NextFrame{};
    co_await instant(r);
    r.Mark();
  };
  Frame(); // frame 1
  runner->StartRoutine(parent(*runner));
  EXPECT_EQ(runner->steps, (std::vector<uint64_t>{1, 1, 1})) << "both children and the parent's step ran at once";
  Frame();
  EXPECT_EQ(runner->steps, (std::vector<uint64_t>{1, 1, 1, 2, 2}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, AChildsErrorReachesItsParentAndAnUncaughtOneEndsTheRoutine) {
  auto thrower = [](bool wait) -> Routine {
    if (wait) co_await NextFrame{};
    throw std::runtime_error("lost the orbit");
  };
  std::vector<std::string> caught;
  auto catcher = [thrower](std::vector<std::string>& out) -> Routine {
    for (bool wait : {false, true}) {
      try {
        co_await thrower(wait);
      } catch (const std::runtime_error& e) {
        out.push_back(e.what());
      }
    }
    co_await thrower(false); // not caught: ends this routine too
    out.push_back("went on");
  };
  LogCapture log;
  RoutineHandle h = runner->StartRoutine(catcher(caught));
  EXPECT_EQ(caught, (std::vector<std::string>{"lost the orbit"})) << "thrown before any wait: caught at once";
  Frame();
  Frame();
  EXPECT_EQ(caught, (std::vector<std::string>{"lost the orbit", "lost the orbit"}));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(log.Count("routine ended by an error: lost the orbit"), 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StoppingAParentDestroysTheChildItAwaits) {
  struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
  };
  int alive = 0;
  auto child = [](int& count, Runner& r) -> Routine {
    Alive a(count);
    co_await Seconds{10.0f};
    r.Mark();
  };
  auto parent = [child](int& count, Runner& r) -> Routine {
    Alive a(count);
    co_await child(count, r);
    r.Mark();
  };
  RoutineHandle h = runner->StartRoutine(parent(alive, *runner));
  Frame();
  EXPECT_EQ(alive, 2);
  runner->StopRoutine(h);
  EXPECT_EQ(alive, 0) << "both frames are gone";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(runner->steps.empty());
}

} // namespace
