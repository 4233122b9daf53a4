// Frame cost of the live model, as a fraction of the 16.7 ms frame budget: a large system (12 orbits, 60 bodies with
// moons and rings, 12 belts of 400 pieces) and 300 loose asteroids inside gravity fields; and the cost of redrawing
// one 400-piece zone, per call. "budget_pct" is the mean frame time as a percentage of 16.7 ms.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/contact/GravityField.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "tools/bench/BenchSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kFrameBudget = 1.0 / 60.0; // 16.7 ms
constexpr float kDt = 1.0f / 60.0f;

// Runs frames for the benchmark and reports the mean frame as a percentage of the budget ("budget_pct").
void RunFrames(benchmark::State& state, engine::Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame(kDt);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["budget_pct"] = 100.0 * spent.count() / static_cast<double>(state.iterations()) / kFrameBudget;
}

struct World {
  engine::Engine engine;
  game::ModelScene scene;
  game::AsteroidCreator* asteroids = nullptr;
  World() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Random::InitState(42);
    scene = game::CreateModelScene();
    asteroids = engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
  }
};

// 12 orbits: five stars at the centre, eleven outer orbits of five planets; every body has a moon, every planet a
// ring; one belt of 400 pieces per orbit.
game::SolarSystem* BuildLargeSystem(game::SolarCreator& builder) {
  game::SolarSystem* s = bench::BuildStarredSystem(builder, 12);
  s->ConfigPlanetFullHP();
  for (int i = 0; i < 12; ++i) {
    auto belt = s->CreateNewAsteroid(i, i <= 1 ? 40000 : 16000); // 400 pieces each
    belt->growing = 1;
  }
  s->RedarwAsteroid();
  return s;
}

void BM_LargeSystemFrame(benchmark::State& state) {
  World w;
  BuildLargeSystem(*w.scene.solar);
  w.engine.RunFrames(5, kDt);
  RunFrames(state, w.engine);
}
BENCHMARK(BM_LargeSystemFrame)->Unit(benchmark::kMicrosecond);

void BM_LooseAsteroidsInGravityFrame(benchmark::State& state) {
  World w;
  // Three star systems, each star's field slowed so no asteroid finishes its capture during the run.
  for (int k = 0; k < 3; ++k) {
    game::SolarSystem* s = w.scene.solar->CreateSoloStar(nullptr, 3.0f);
    s->transform().SetPosition(glm::vec3(static_cast<float>(k) * 40.0f, 0.0f, 0.0f));
    for (auto* field : s->object().GetComponentsInChildren<game::GravityField>(true)) field->power = 1e-4f;
    w.asteroids->ConfigAsteroidArea(glm::vec3(static_cast<float>(k) * 40.0f, 0.0f, 0.0f), 0.001f, glm::vec3(1, 0, 0));
    w.asteroids->CreateAsteroidArea(100, 10000, 4.0f);
  }
  w.engine.RunFrames(5, kDt);
  RunFrames(state, w.engine);
  state.counters["asteroids"] = static_cast<double>(w.asteroids->transform().childCount());
}
BENCHMARK(BM_LooseAsteroidsInGravityFrame)->Unit(benchmark::kMicrosecond);

void BM_RedrawZone400(benchmark::State& state) {
  World w;
  game::SolarSystem* s = w.scene.solar->CreateSoloStar(nullptr, 2.0f);
  auto belt = s->CreateNewAsteroid(0, 40000);
  game::AsteroidAreaRotate* zone = s->FindAsteroidZone(belt);
  for (auto _ : state) w.asteroids->ReDrawAsteroid(zone);
  state.counters["pieces"] = zone->drawnPieces();
}
BENCHMARK(BM_RedrawZone400)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
