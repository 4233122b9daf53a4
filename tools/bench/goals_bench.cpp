// Cost of following the player's goals, as a share of the 16.7 ms frame budget. BM_GoalTracking/N is one frame's
// goal work with a system of N orbits and 5 N bodies in play (five stars at the centre, N - 1 orbits of five planets
// with a ring and a moon each): the tracker's frame (time played, the language, the periodic store) and the watch's
// (once a second it reads the whole system), averaged over the frames, so a reading falls on one frame in sixty.
// BM_GoalPoll/N is that once-a-second reading alone, the frame that carries it. BM_GoalWon is a goal won: the
// record written into the preferences and the file flushed (the only disk write, at most a few times a session).
// Headless; the preferences live in a temporary folder.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/GoalWatch.h"
#include "tools/bench/BenchSystem.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr double kFrameBudget = 1.0 / 60.0; // 16.7 ms
constexpr float kDt = 1.0f / 60.0f;

struct World {
  std::filesystem::path root;
  engine::Engine engine;
  game::GoalWatch* watch = nullptr;
  explicit World(int orbits) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    root = std::filesystem::temp_directory_path() / ("orbalune-goals-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    engine::Paths::SetRoot(root);
    engine::Prefs::SetFile({});
    engine::Random::InitState(42);
    game::ModelScene scene = game::CreateModelScene();
    engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
    game::SolarSystem* s = bench::BuildStarredSystem(*scene.solar, orbits);
    game::SolarLoader::share() = s;
    watch = engine::CreateObject("GoalWatch")->AddComponent<game::GoalWatch>();
    engine.RunFrames(3, kDt);
  }
  ~World() {
    engine.Shutdown();
    engine::Prefs::SetFile(root / "config" / "after.json");
    engine::Paths::SetRoot({});
    std::filesystem::remove_all(root);
  }
};

void Report(benchmark::State& state, std::chrono::duration<double> spent) {
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["budget_ratio"] = perFrame / kFrameBudget;
  state.counters["budget_pct"] = 100.0 * perFrame / kFrameBudget;
}

void BM_GoalTracking(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  game::GoalTracker& tracker = game::GoalTracker::share();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    tracker.Update();
    w.watch->Update();
  }
  Report(state, std::chrono::steady_clock::now() - start);
  state.counters["bodies"] = 5.0 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_GoalTracking)->Arg(3)->Arg(12)->Arg(24)->Unit(benchmark::kNanosecond);

void BM_GoalPoll(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) w.watch->Poll();
  Report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_GoalPoll)->Arg(3)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_GoalWon(benchmark::State& state) {
  World w(3);
  game::GoalTracker& tracker = game::GoalTracker::share();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    game::GoalTracker::Count(game::GoalCounter::asteroids);
    benchmark::DoNotOptimize(tracker.Store());
  }
  Report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_GoalWon)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
