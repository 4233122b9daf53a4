// The arcade's worst case, in the real "GameScene": the last level (5) flown with the controller's test system
// (a star, three gas planets with a moon each and a rock planet, all at level 4), every system the level keeps
// filled and brought inside the player's field, 200 asteroids or more in play, and the pull and the push at work
// (every 3 s the systems go back on a ring around the player, are pulled, and pushed a second and a half later);
// a tap swings the player's system about every 20 frames. Bodies are made sturdy so that the measured frames see
// the same systems throughout. The set-up between frames (the ring, the taps, topping the asteroids up) is not
// counted.
//
// BM_ArcadeWorstCaseLogic: the engine's frame headless (behaviours, routines, physics, the display): its share of
// the 16.7 ms budget by the clock and by the thread's CPU time, and the frames a second it allows.
// BM_ArcadeWorstCaseDrawn: the same frames drawn at 1280 x 720 in an off-screen OpenGL context (Mesa's llvmpipe on
// machines without a GPU), waited for with glFinish: draw calls, drawing and logic against the budget.
// BM_ArcadeDrawnByCamera/N: the drawing of one camera alone (0 the star field, 1 the flight view, 2 the display), to
// show where the drawing time goes.
#include "DrawnBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/arcade/ArcadeLevel.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/arcade/SolarGravity.h"
#include "game/arcade/TargetMovement.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/GalaxyBackground.h"
#include "game/content/GameTextures.h"
#include "game/content/Sprites.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/SceneRegistry.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"
#include "tools/bench/BenchClock.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kWidth = bench::kDrawnWidth, kHeight = bench::kDrawnHeight;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kAsteroids = 200;
constexpr int kPullEvery = 180; // frames: the pull button charges in 3 s
constexpr int kPushAfter = 90;  // frames after the pull
constexpr int kTapEvery = 20;   // frames
constexpr int kLevel = 5;
using bench::Clock;
using bench::Ms;
using bench::ThreadCpuMs;

// CPU time of the calling thread, ms: what the frame itself spent, whatever else the machine runs.
// Every body of s made nearly indestructible, so that the measured frames see the same bodies throughout; the
// centre's mass is weighed again from the new masses the next time a pull or push asks.
void Sturdy(game::SolarSystem& s) {
  for (const auto& orbit : s.Orbits)
    if (orbit)
      for (const auto& body : orbit->planetsDetail)
        if (body) {
          body->parameter().mass = 1000000;
          body->parameter().HP = 1000000;
        }
  s._centreMass = 0;
}

struct Arcade {
  engine::Engine engine;
  std::string error;
  game::GameControl* control = nullptr;
  game::GameLevel* level = nullptr;
  game::PlayerControl* player = nullptr;
  game::AsteroidCreator* creator = nullptr;
  std::vector<glm::vec3> ring;
  int kept = 0;
  int frame = 0;
  int measuredFrom = 0;
  int pullsTaken = 0, pushesTaken = 0;

  Arcade() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("orbalune-arcade-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    engine::Prefs::SetFile({});
    engine::Prefs::Reload();
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Random::InitState(5);
    game::RegisterSprites();
    game::RegisterScenes();
    if (!engine.LoadSceneNow("GameScene")) {
      error = "no GameScene";
      return;
    }
    control = game::GameControl::share();
    if (!control) {
      error = "the arcade has no controller";
      return;
    }
    control->useTestSolar = true;
    control->isLevelTesting = true;
    control->testingLevel = kLevel;
    engine.RunFrames(120); // the start-up, the level's first systems and its starting field
    level = control->gameLevel.get();
    player = control->player.get();
    creator = game::AsteroidCreator::share();
    auto* last = dynamic_cast<game::ArcadeLevel*>(level);
    if (!last || !player || !creator || !control->mySolar || !player->solarGravity) {
      error = "the arcade did not start level 5";
      return;
    }
    game::SolarSystem& mine = *control->mySolar;
    Sturdy(mine);

    // The systems the level keeps: every placeholder brought inside the radar, where the level fills it.
    kept = last->numberOfSolar;
    const float R = mine.SolarRadius();
    for (int i = 0; i < kept; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kept);
      ring.push_back(glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * (0.8f * R));
    }
    for (int step = 0; step < 600 && !(level->empty.empty() && static_cast<int>(level->enemy.size()) >= kept); ++step) {
      size_t i = 0;
      for (const auto& placeholder : level->empty)
        if (placeholder) placeholder->transform().SetPosition(mine.transform().position() + ring[i++ % ring.size()]);
      engine.Frame(kDt);
    }
    if (!level->empty.empty() || static_cast<int>(level->enemy.size()) < kept) {
      error = "the level did not fill the systems it keeps";
      return;
    }
    for (const auto& solar : level->enemy)
      if (solar) Sturdy(*solar);
    for (const auto& solar : level->special)
      if (solar) Sturdy(*solar);
    mine._centreMass = 1000000000; // heavy enough to pull and push every other system
    for (int i = 0; i < kPullEvery; ++i) {
      Prepare();
      engine.Frame(kDt);
    }
    if (!Alive()) error = "the player's system was lost during the set-up";
    measuredFrom = frame;
    pullsTaken = pushesTaken = 0;
  }

  bool Alive() const { return control && control->mySolar && !control->mySolar->isLossMainPlanet(); }
  int Asteroids() const { return level ? level->NumberOfAsteroid() : 0; }

  void TopUpAsteroids() {
    const int missing = kAsteroids - Asteroids();
    if (missing <= 0) return;
    creator->ConfigAsteroidArea(player->transform().position(), 1.5f);
    creator->CreateAsteroidArea(missing, missing * 40, control->mySolar->SolarRadius());
  }

  // Between measured frames: the ring and the pull every kPullEvery frames, the push kPushAfter frames later, a tap
  // every kTapEvery frames, the asteroids topped up.
  void Prepare() {
    const glm::vec3 here = player->transform().position();
    if (frame % kPullEvery == 0) {
      size_t i = 0;
      for (const auto& solar : level->enemy) {
        if (!solar) continue;
        solar->transform().SetPosition(here + ring[i++ % ring.size()]);
        if (auto* drift = solar->object().GetComponent<game::TargetMovement>()) drift->motionSpeed = glm::vec3(0.0f);
      }
      // A system the level had to replace is brought in to be filled again.
      for (const auto& placeholder : level->empty)
        if (placeholder) placeholder->transform().SetPosition(here + ring[i++ % ring.size()]);
    }
    // What the charge buttons call, counted when a system was light enough to move.
    if (frame % kPullEvery == 2) pullsTaken += player->solarGravity->Pull() ? 1 : 0; // once the field saw them
    if (frame % kPullEvery == 2 + kPushAfter) pushesTaken += player->solarGravity->Push() ? 1 : 0;
    if (frame % kTapEvery == 0) {
      const float side = (frame / kTapEvery) % 2 ? 1.0f : -1.0f;
      player->ApplyForceFromPosition(here + glm::vec3(side * 5.0f, 0.0f, 3.0f));
    }
    TopUpAsteroids();
    ++frame;
  }

  void Counters(benchmark::State& state) const {
    int bodies = 0;
    for (const auto& solar : level->enemy)
      if (solar) bodies += solar->TotalNumberOfPlanet();
    const double cycles = std::max(1.0, static_cast<double>(frame - measuredFrom) / kPullEvery);
    state.counters["asteroids"] = static_cast<double>(Asteroids());
    state.counters["systems_kept"] = static_cast<double>(level->enemy.size());
    state.counters["their_bodies"] = static_cast<double>(bodies);
    state.counters["pulls_taken"] = pullsTaken / cycles;
    state.counters["pushes_taken"] = pushesTaken / cycles;
    state.counters["others_in_field"] = static_cast<double>(player->solarGravity->otherPlanets.size());
  }
};

void BM_ArcadeWorstCaseLogic(benchmark::State& state) {
  Arcade arcade;
  if (!arcade.error.empty()) {
    state.SkipWithError(arcade.error.c_str());
    return;
  }
  Clock::duration spent{};
  double cpu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    arcade.Prepare();
    state.ResumeTiming();
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    arcade.engine.Frame(kDt);
    spent += Clock::now() - start;
    cpu += ThreadCpuMs() - cpuStart;
  }
  if (!arcade.Alive()) state.SkipWithError("the player's system was lost during the measured frames");
  const double n = static_cast<double>(state.iterations());
  const double ms = Ms(spent) / n;
  arcade.Counters(state);
  state.counters["logic_ms"] = ms;
  state.counters["logic_pct"] = 100.0 * ms / kBudgetMs;
  state.counters["logic_cpu_pct"] = 100.0 * cpu / n / kBudgetMs;
  state.counters["headless_fps"] = 1000.0 / ms;
  arcade.engine.Shutdown();
}
BENCHMARK(BM_ArcadeWorstCaseLogic)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The drawn frames; camera < 0 draws every camera, else only the camera of that place in drawing order.
void DrawnFrames(benchmark::State& state, int camera) {
  render::Renderer renderer;
  render::OffscreenContext* context = bench::StartDrawing(state, renderer);
  if (!context) return;
  Arcade arcade;
  if (!arcade.error.empty()) {
    state.SkipWithError(arcade.error.c_str());
    return;
  }
  std::string drawn = "every camera";
  if (camera >= 0) {
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras(); // the order they draw in
    if (camera >= static_cast<int>(cameras.size())) {
      state.SkipWithError("no such camera");
      return;
    }
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i) cameras[static_cast<size_t>(i)]->SetEnabled(i == camera);
    drawn = cameras[static_cast<size_t>(camera)]->object().name();
  }
  bench::DrawTimer drawing;
  drawing.Attach(arcade.engine, renderer, *context);
  for (int i = 0; i < 30; ++i) { // uploads and shader warm-up
    arcade.Prepare();
    arcade.engine.Frame(kDt);
  }
  arcade.measuredFrom = arcade.frame;
  arcade.pullsTaken = arcade.pushesTaken = 0;
  drawing.Reset();
  double drawCalls = 0.0, triangles = 0.0, culled = 0.0;
  int mostDrawCalls = 0;
  Clock::duration total{};
  for (auto _ : state) {
    state.PauseTiming();
    arcade.Prepare();
    state.ResumeTiming();
    const auto start = Clock::now();
    arcade.engine.Frame(kDt);
    total += Clock::now() - start;
    drawCalls += renderer.stats().drawCalls;
    mostDrawCalls = std::max(mostDrawCalls, renderer.stats().drawCalls);
    triangles += renderer.stats().triangles;
    culled += renderer.stats().culled;
  }
  if (!arcade.Alive()) state.SkipWithError("the player's system was lost during the measured frames");
  const double n = static_cast<double>(state.iterations());
  const double frameMs = Ms(total) / n, draw = Ms(drawing.clock) / n;
  state.SetLabel(drawn);
  arcade.Counters(state);
  state.counters["draw_calls"] = drawCalls / n;
  drawing.memory.Report(state, n);
  state.counters["draw_calls_max"] = mostDrawCalls;
  state.counters["triangles"] = triangles / n;
  state.counters["culled"] = culled / n;
  state.counters["drawing_ms"] = draw;
  state.counters["drawing_pct"] = 100.0 * draw / kBudgetMs;
  // The drawing's own thread time: without the waits for the software renderer's threads.
  state.counters["drawing_cpu_pct"] = 100.0 * drawing.cpuMs / n / kBudgetMs;
  state.counters["logic_pct"] = 100.0 * (frameMs - draw) / kBudgetMs;
  state.counters["frame_pct"] = 100.0 * frameMs / kBudgetMs;
  state.counters["drawn_fps"] = 1000.0 / frameMs;
  for (engine::Camera* c : engine::Camera::All()) c->SetEnabled(true);
  arcade.engine.onRender = nullptr;
  arcade.engine.Shutdown();
}

void BM_ArcadeWorstCaseDrawn(benchmark::State& state) { DrawnFrames(state, -1); }
// Five runs: the median is the figure to read.
BENCHMARK(BM_ArcadeWorstCaseDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ArcadeDrawnByCamera(benchmark::State& state) { DrawnFrames(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ArcadeDrawnByCamera)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
