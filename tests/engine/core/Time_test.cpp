// The game clock and the fixed steps: whatever the frame times (a stall, a slow motion, a pause, a high frame rate),
// the game time Update sees and the time physics has simulated stay equal up to the part of a step carried over.
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Counts fixed steps and sums the game time each Update is given.
struct Clock : Behaviour {
  int steps = 0;
  double updateTime = 0.0;
  void FixedUpdate() override { ++steps; }
  void Update() override { updateTime += static_cast<double>(Time::deltaTime()); }
};

struct Frames {
  int count;
  float dt; // real seconds
  float timeScale;
};

struct ClockRun {
  const char* name;
  std::vector<Frames> frames;
  double gameTime; // expected Time.time at the end
};

constexpr float kStall = 1.0f / 3.0f;
constexpr double kStep = static_cast<double>(0.02f);

TEST(TimeTest, GameTimeAndPhysicsTimeNeverDriftApart) {
  const ClockRun runs[] = {
      // Regression: a 1/3 s frame ran 8 steps (0.16 s) of physics while Update and the routines moved 1/3 s.
      // 20 / 60 + 1/3 + 1/3 (the 1 s frame counts as the 1/3 s maximum) = 1 s.
      {"a stall among 60 Hz frames", {{10, 1 / 60.0f, 1}, {1, kStall, 1}, {1, 1.0f, 1}, {10, 1 / 60.0f, 1}}, 1.0},
      // (30 / 60 + 1/3) * 0.5 = 5/12 s: half the steps, each still 0.02 s of game time.
      {"slow motion", {{30, 1 / 60.0f, 0.5f}, {1, kStall, 0.5f}}, 5.0 / 12.0},
      // 1/3 s of play, a paused stretch with a stall in it, 1/3 s of play: 2/3 s.
      {"a pause", {{20, 1 / 60.0f, 1}, {50, 1 / 60.0f, 0}, {1, kStall, 0}, {20, 1 / 60.0f, 1}}, 2.0 / 3.0},
      // Frames far shorter than a step: 1000 / 240 + 1000 / 1000 = 31/6 s.
      {"many small frames", {{1000, 1 / 240.0f, 1}, {1000, 1 / 1000.0f, 1}}, 31.0 / 6.0},
      // Fast-forward past the per-frame step guard: each 1/3 s frame would be 8/3 s of game time (134 steps), and
      // is cut to the 50 steps it may run: 3 * 50 * 0.02 = 3 s.
      {"a fast-forward beyond the step guard", {{3, kStall, 8}}, 3 * TimeState::maximumFixedSteps * kStep},
  };
  for (const ClockRun& run : runs) {
    SCOPED_TRACE(run.name);
    Engine engine;
    Object* o = CreateObject("system");
    auto* clock = o->AddComponent<Clock>();
    // The arcade's flight: a body at 1 world unit per second has flown exactly the simulated time.
    auto* body = o->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    int frame = 0;
    for (const Frames& f : run.frames) {
      engine.time().timeScale = f.timeScale;
      for (int i = 0; i < f.count; ++i, ++frame) {
        const int stepsBefore = clock->steps;
        engine.Frame(f.dt);
        const double gameTime = static_cast<double>(Time::time());
        const double simulated = clock->steps * kStep;
        ASSERT_LE(clock->steps - stepsBefore, TimeState::maximumFixedSteps) << "frame " << frame;
        ASSERT_GE(gameTime - simulated, -1e-5) << "physics ran ahead at frame " << frame;
        ASSERT_LT(gameTime - simulated, kStep + 1e-5) << "physics fell behind at frame " << frame;
        ASSERT_NEAR(clock->updateTime, gameTime, 1e-5) << "frame " << frame;
        ASSERT_NEAR(engine.time().fixedTime, simulated, 1e-9) << "frame " << frame;
        ASSERT_NEAR(body->transform().position().x, simulated, 1e-4) << "frame " << frame;
        if (f.timeScale == 0) {
          ASSERT_EQ(clock->steps, stepsBefore) << "a paused frame stepped, frame " << frame;
        }
      }
    }
    EXPECT_NEAR(Time::time(), run.gameTime, 1e-4) << "game time was lost or invented";
  }
}

} // namespace
