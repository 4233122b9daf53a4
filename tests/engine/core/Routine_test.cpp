// Routine timing over simulated frames at 60 frames per second.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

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

} // namespace
