// Cost of the save-slot scene with four large systems previewed, as percentages of the 16.7 ms frame budget: the
// real "LoadScene" on a page whose four slots each hold a large system (of 39 bodies: three stars with moons at the
// centre, nine orbits of four planets with a ring and a moon each, four belts of 300 pieces; or the editor's system
// of 60), every system live in its box and drawn by its own preview camera. LOGIC is the engine's frame without
// drawing, DRAWING the renderer at 1280 x 720 (or ORBALUNE_BENCH_SIZE) in an off-screen OpenGL context (Mesa's
// llvmpipe on machines without a GPU), waited for with glFinish; both from the same frames. A logic-only run is
// reported beside it. FIRST FRAME is the time from the editor's "Load" to the slots' first frame drawn: the editor
// saved and torn down, the scene built, the four slots read and built into live systems, drawn once (target 0.3 s);
// the first of those runs has nothing of the systems uploaded yet and is reported on its own. BM_SlotsFrame/1/39
// draws the same frames with the four preview cameras switched off (the background and the UI only), to show what
// the previews cost.
#include "DrawnBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/content/Sprites.h"
#include "game/core/GameState.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/CenterSelectBox.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "tools/bench/BenchClock.h"
#include "uikit/UITexture.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

const int kWidth = bench::kDrawnWidth, kHeight = bench::kDrawnHeight;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kFirstFrameTargetS = 0.3;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kBodiesPerSystem = 39;
constexpr int kEditorSlot = 10; // the slot the editor has open when the player presses "Load"
using bench::Clock;
using bench::Ms;
using bench::ThreadCpuMs;

// One large system built with the game's builders; bodies is set to the number of bodies it has. Of 39 bodies: three
// stars with moons at the centre, nine orbits of four planets with a ring and a moon each, four belts of 300 pieces.
// Of 60 (the editor's large system): five stars with moons, eleven orbits of five planets with a ring and a moon each,
// a belt of 400 pieces on every orbit.
game::SolarSystem* BuildLargeSystem(game::SolarCreator& creator, int size, int& bodies) {
  using game::PlanetCreator;
  game::SolarSystem* s = creator.CreateEmptySolarSystem();
  const int orbits = size == 60 ? 12 : 10, stars = size == 60 ? 5 : 3, perOrbit = size == 60 ? 5 : 4;
  for (int i = 0; i < orbits; ++i) s->CreateNewOrbit();
  bodies = 0;
  for (int j = 0; j < stars; ++j, ++bodies)
    s->AddSubPlanet(PlanetCreator::CreateSubPlanetDetail(0.4f), s->AddSun(PlanetCreator::CreateSunDetail(1.2f), 0));
  for (int i = 1; i < orbits; ++i)
    for (int j = 0; j < perOrbit; ++j, ++bodies) {
      game::PlanetSystem* p = (j % 2) ? s->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.3f), i)
                                      : s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1.0f), i);
      s->AddRing(PlanetCreator::CreateRingDetail(), p);
      s->AddSubPlanet(PlanetCreator::CreateSubPlanetDetail(0.35f), p);
    }
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  s->ConfigPlanetFullHP();
  if (size == 60) {
    for (int i = 0; i < orbits; ++i) s->CreateNewAsteroid(i, i <= 1 ? 40000 : 16000)->growing = 1; // 400 each
  } else {
    for (int i : {2, 4, 6, 8}) s->CreateNewAsteroid(i, 30000)->growing = 1; // 300 pieces each
  }
  s->RedarwAsteroid();
  return s;
}

// Slots 0 to 3 hold a large system each, of `size` bodies.
bool SaveLargeSlots(int size) {
  engine::Engine engine;
  engine::Random::InitState(42);
  game::ModelScene scene = game::CreateModelScene();
  engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
  bool ok = true;
  for (int slot = 0; slot < 4; ++slot) {
    int bodies = 0;
    game::SolarSystem* s = BuildLargeSystem(*scene.solar, size, bodies);
    engine.Frame(kDt);
    ok = ok && bodies == size && game::SolarLoader::Save(*s, slot);
    engine::Destroy(&s->object());
  }
  engine.Shutdown();
  return ok;
}

// A data folder of its own with the four slots, the game's scenes registered, the screen sized.
std::string PrepareData(const char* name, int size = kBodiesPerSystem) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::Paths::SetRoot(dir);
  engine::Prefs::Reload();
  engine::Screen::SetSize(kWidth, kHeight);
  if (!SaveLargeSlots(size)) return "the large slots were not written";
  engine::Prefs::SetInt("CurrentPage", 0);
  engine::Random::InitState(42);
  game::RegisterSprites();
  game::RegisterScenes();
  return {};
}

game::LoadingScene* ShownSlots(engine::Engine& engine) {
  auto* sw = engine.activeScene().FindObjectOfType<game::SlotLayoutSwitch>();
  return sw ? sw->active() : nullptr;
}

// The slot scene open on the four large systems; an error otherwise.
std::string OpenSlots(engine::Engine& engine, int size = kBodiesPerSystem) {
  if (!engine.LoadSceneNow("LoadScene")) return "no LoadScene";
  engine.RunFrames(5);
  game::LoadingScene* slots = ShownSlots(engine);
  if (!slots || slots->slotsPerPage() != 4) return "the four-slot layout is not shown";
  for (const auto& s : slots->mySolar)
    if (!s || s->TotalNumberOfPlanet() != size) return "a large system is not previewed";
  slots->HiddenCover();
  engine.RunFrames(30);
  return {};
}

void BM_SlotsFrame(benchmark::State& state) {
  render::Renderer renderer;
  render::OffscreenContext* context = bench::StartDrawing(state, renderer);
  if (!context) return;
  engine::Engine engine;
  const int size = state.range(1);
  std::string error = PrepareData("orbalune-slots-bench", size);
  if (error.empty()) error = OpenSlots(engine, size);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (state.range(0) == 1) {
    // The previews' cameras and their pictures away (the cameras take turns, so switching one off would not last).
    game::LoadingScene* slots = ShownSlots(engine);
    for (const auto& c : slots->cam) c->object().SetActive(false);
    for (const auto& b : slots->selectBox)
      if (b->picture) b->picture->object().SetActive(false);
  }
  bench::DrawTimer drawing;
  drawing.Attach(engine, renderer, *context);
  engine.RunFrames(30); // uploads and shader warm-up
  drawing.Reset();
  double drawCalls = 0.0, cameras = 0.0, triangles = 0.0;
  const double startCpu = ThreadCpuMs();
  const auto start = Clock::now();
  for (auto _ : state) {
    engine.Frame(kDt);
    drawCalls += renderer.stats().drawCalls;
    cameras += renderer.stats().cameras;
    triangles += renderer.stats().triangles;
  }
  const double n = static_cast<double>(state.iterations());
  const double total = Ms(Clock::now() - start) / n, draw = Ms(drawing.clock) / n;
  state.counters["frame_ms"] = total;
  state.counters["main_thread_ms"] = (ThreadCpuMs() - startCpu) / n;
  state.counters["logic_pct"] = 100.0 * (total - draw) / kBudgetMs;
  state.counters["drawing_pct"] = 100.0 * draw / kBudgetMs;
  state.counters["logic_ms"] = total - draw;
  state.counters["logic_cpu_pct"] = 100.0 * ((ThreadCpuMs() - startCpu - drawing.cpuMs) / n) / kBudgetMs;
  state.counters["drawing_ms"] = draw;
  state.counters["draw_calls"] = drawCalls / n;
  drawing.memory.Report(state, n);
  state.counters["cameras"] = cameras / n;
  state.counters["triangles"] = triangles / n;
  engine.Shutdown();
}
// BM_SlotsFrame/PREVIEWS_OFF/BODIES: the four slots of 39-body systems with and without their previews, and of the
// editor's 60-body systems, five times each.
BENCHMARK(BM_SlotsFrame)
    ->Args({0, 39})
    ->Args({1, 39})
    ->Args({0, 60})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SlotsFrameLogicOnly(benchmark::State& state) {
  engine::Engine engine;
  std::string error = PrepareData("orbalune-slots-bench-logic");
  if (error.empty()) error = OpenSlots(engine);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto start = Clock::now();
  for (auto _ : state) engine.Frame(kDt);
  const double n = static_cast<double>(state.iterations());
  state.counters["logic_pct"] = 100.0 * Ms(Clock::now() - start) / n / kBudgetMs;
  engine.Shutdown();
}
BENCHMARK(BM_SlotsFrameLogicOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// From the editor's "Load" to the slots' first frame drawn, every frame drawn.
void BM_SlotsFirstFrame(benchmark::State& state) {
  render::Renderer renderer;
  render::OffscreenContext* context = bench::StartDrawing(state, renderer);
  if (!context) return;
  engine::Engine engine;
  const std::string error = PrepareData("orbalune-slots-bench-first");
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.onRender = [&] {
    renderer.Render(kWidth, kHeight, context->framebuffer());
    glFinish();
  };
  double first = -1.0, total = 0.0, worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    game::GameState::share().SetFileIndex(kEditorSlot);
    engine.LoadSceneNow("MainScene");
    engine.RunFrames(40); // the editor has its slot open
    auto* editor = engine.activeScene().FindObjectOfType<game::MainUIControl>();
    if (!editor || !editor->mySolar) {
      state.SkipWithError("the editor did not open");
      break;
    }
    state.ResumeTiming();
    const auto start = Clock::now();
    editor->LoadGame(); // saves, asks for the slots
    engine.Frame(kDt);  // the change happens at the end of this frame
    engine.Frame(kDt);  // the slots' first frame: their previews built and drawn
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    game::LoadingScene* slots = ShownSlots(engine);
    if (!slots || !slots->mySolar[3]) {
      state.SkipWithError("the slots did not open on the four systems");
      break;
    }
    if (first < 0.0) first = s;
    total += s;
    worst = std::max(worst, s);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_frame_s"] = total / n;
  state.counters["first_frame_cold_s"] = first;
  state.counters["first_frame_worst_s"] = worst;
  state.counters["of_target_pct"] = 100.0 * (total / n) / kFirstFrameTargetS;
  engine.Shutdown();
}
BENCHMARK(BM_SlotsFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

BENCHMARK_MAIN();
