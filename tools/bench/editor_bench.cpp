// Cost of one editor frame with a large system, as percentages of the 16.7 ms frame budget: the real "MainScene"
// loading a saved slot of N orbits and 5 N bodies (five stars at the centre, N - 1 orbits of five planets; every
// body with a moon, every planet with a ring, a belt of 400 pieces per orbit), the planet menu open with a body
// selected under the marker light. LOGIC is the engine's frame without drawing (behaviours, routines, physics, UI);
// DRAWING is the renderer at 1280 x 720 in an off-screen OpenGL context (Mesa's llvmpipe on machines without a GPU),
// waited for with glFinish. Both come from the same frames of one run; a logic-only run without a renderer is
// reported beside it. BM_EditorFrame/N runs the system of N = 3, 6, 12 and 24 orbits (15 to 120 bodies), five
// times each, so that the median shows how frame time and draw calls grow with the system; BM_EditorFarZoomFrame/N
// the systems of 12 and 24 orbits zoomed out as far as the player can.
//
// With ORBALUNE_BENCH_PICTURES=DIR in the environment, the last frame drawn of each size is written there as
// editor-N.png, to look at what was measured.
#include "DrawnBench.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/content/GameTextures.h"
#include "game/content/Sprites.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneRegistry.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"
#include "tools/bench/BenchClock.h"
#include "tools/bench/BenchSystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

const int kWidth = bench::kDrawnWidth, kHeight = bench::kDrawnHeight;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;
using bench::Clock;
using bench::Ms;
using bench::ThreadCpuMs;

// CPU time of the calling thread, ms: what the frame itself spent, whatever else the machine runs.
// The large system of `orbits` orbits, built with the game's own builders and written as the slot the editor opens.
bool SaveLargeSlot(int slot, int orbits, int& bodies) {
  engine::Engine engine;
  engine::Random::InitState(42);
  game::ModelScene scene = game::CreateModelScene();
  engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
  game::SolarSystem* s = bench::BuildStarredSystem(*scene.solar, orbits);
  bodies = 5 * orbits; // five stars, five planets an outer orbit
  s->ConfigPlanetFullHP();
  for (int i = 0; i < orbits; ++i) s->CreateNewAsteroid(i, i <= 1 ? 40000 : 16000)->growing = 1; // 400 pieces each
  s->RedarwAsteroid();
  engine.Frame(kDt);
  const bool saved = game::SolarLoader::Save(*s, slot);
  engine.Shutdown();
  return saved;
}

// The editor scene on the large slot with the planet menu open and a body of orbit 6 (or the outermost) selected;
// an error otherwise.
struct Editor {
  engine::Engine engine;
  std::string error;
  explicit Editor(int orbits = 12) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const auto dir = std::filesystem::temp_directory_path() / ("orbalune-editor-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    engine::Prefs::Reload();
    engine::Screen::SetSize(kWidth, kHeight);
    int bodies = 0;
    if (!SaveLargeSlot(0, orbits, bodies) || bodies != 5 * orbits) {
      error = "the large slot was not written";
      return;
    }
    // A copy of the slot for a benchmark of another build (the browser's opens the same system).
    if (const char* keep = std::getenv("ORBALUNE_BENCH_SLOT"); keep && *keep) {
      std::error_code ec;
      std::filesystem::copy_file(dir / "data" / "Solar-00.bytes", fmt::format("{}-{}.bytes", keep, orbits),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) engine::Log::Warning("ORBALUNE_BENCH_SLOT: cannot copy the slot: {}", ec.message());
    }
    engine::Random::InitState(42);
    game::RegisterSprites(); // as the host starts the game, drawn or not
    game::RegisterScenes();
    if (!engine.LoadSceneNow("MainScene")) {
      error = "no MainScene";
      return;
    }
    engine.RunFrames(60); // the slot is loaded half a second in
    game::SolarSystem* solar = game::SolarLoader::share().get();
    auto* control = engine.activeScene().FindObjectOfType<game::MainUIControl>();
    if (!solar || solar->Orbits.size() != static_cast<size_t>(orbits) || !control ||
        game::GameState::share().FileIndex() != 0) {
      error = "the editor did not open the large slot";
      return;
    }
    control->LoadPlanetMenu();
    engine.RunFrames(5);
    auto* edit = control->planetMenu ? control->planetMenu->GetComponent<game::PlanetEditMenu>() : nullptr;
    game::PlanetOrbit* orbit = solar->GetOrbit(std::min(6, orbits - 1));
    game::PlanetSystem* target = nullptr;
    if (orbit)
      for (auto* p : orbit->object().GetComponentsInChildren<game::PlanetSystem>())
        if (p->type() == game::PlanetType::rock || p->type() == game::PlanetType::gas) {
          target = p;
          break;
        }
    if (!edit || !target || !edit->solarCam) {
      error = "no planet menu or no body on the chosen orbit";
      return;
    }
    edit->TouchedScreen(glm::vec2(edit->solarCam->WorldToScreenPoint(target->transform().position())));
    if (!edit->myPlanet) {
      error = "the touch selected nothing";
      return;
    }
    engine.RunFrames(30);
  }
};

// One run, every frame drawn: the draw callback's time is DRAWING, the rest of the frame LOGIC. With farZoom the
// system camera is first widened as far as the player can zoom out (CamZoom's widest view).
void EditorFrames(benchmark::State& state, bool farZoom) {
  render::Renderer renderer;
  render::OffscreenContext* context = bench::StartDrawing(state, renderer);
  if (!context) return;
  const int orbits = static_cast<int>(state.range(0));
  Editor editor(orbits);
  if (!editor.error.empty()) {
    state.SkipWithError(editor.error.c_str());
    return;
  }
  if (farZoom) {
    auto* zoom = editor.engine.activeScene().FindObjectOfType<game::CamZoom>();
    engine::Camera* cam = zoom ? zoom->solarCam.get() : nullptr;
    if (!cam) {
      state.SkipWithError("no system camera");
      return;
    }
    zoom->ChangeZoom(zoom->maxCamAngle / cam->fieldOfView() - 1.0f - 1e-4f);
    editor.engine.RunFrames(5);
    state.counters["field_of_view"] = cam->fieldOfView();
  }
  bench::DrawTimer drawing;
  drawing.Attach(editor.engine, renderer, *context);
  editor.engine.RunFrames(30); // uploads and shader warm-up
  drawing.Reset();
  double drawCalls = 0.0, triangles = 0.0;
  const double startCpu = ThreadCpuMs();
  const auto start = Clock::now();
  for (auto _ : state) {
    editor.engine.Frame(kDt);
    drawCalls += renderer.stats().drawCalls;
    triangles += renderer.stats().triangles;
  }
  const double n = static_cast<double>(state.iterations());
  const double total = Ms(Clock::now() - start) / n, draw = Ms(drawing.clock) / n;
  const double mainThread = (ThreadCpuMs() - startCpu) / n;
  const double logicCpu = mainThread - drawing.cpuMs / n;
  state.counters["logic_pct"] = 100.0 * (total - draw) / kBudgetMs;
  state.counters["drawing_pct"] = 100.0 * draw / kBudgetMs;
  state.counters["logic_ms"] = total - draw;
  // The logic's own thread time: without the waits of a machine shared with the software renderer's threads.
  state.counters["logic_cpu_pct"] = 100.0 * logicCpu / kBudgetMs;
  state.counters["drawing_ms"] = draw;
  state.counters["draw_calls"] = drawCalls / n;
  drawing.memory.Report(state, n);
  state.counters["triangles"] = triangles / n;
  state.counters["bodies"] = 5 * orbits;
  state.counters["frame_ms"] = total;
  // The CPU time of the game's thread a frame, drawing included (the software renderer's own threads are not).
  state.counters["main_thread_ms"] = mainThread;
  if (const char* dir = std::getenv("ORBALUNE_BENCH_PICTURES")) {
    const auto file =
        std::filesystem::path(dir) / ("editor-" + std::to_string(orbits) + (farZoom ? "-far" : "") + ".png");
    engine::ImageCodec::Save(file.string(), renderer.ReadScreen()); // logs why when it cannot
  }
  editor.engine.Shutdown();
}
void BM_EditorFrame(benchmark::State& state) { EditorFrames(state, false); }
// The largest systems zoomed out as far as the player can: the belts' pieces are under a pixel there.
void BM_EditorFarZoomFrame(benchmark::State& state) { EditorFrames(state, true); }
// Both drawn benchmarks: medians of five, in real time.
benchmark::internal::Benchmark* Drawn(benchmark::internal::Benchmark* b) {
  return b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_EditorFarZoomFrame)->Apply([](benchmark::internal::Benchmark* b) { Drawn(b->Arg(12)->Arg(24)); });
BENCHMARK(BM_EditorFrame)->Apply([](benchmark::internal::Benchmark* b) { Drawn(b->Arg(3)->Arg(6)->Arg(12)->Arg(24)); });

// The same frames with nothing drawn (a headless run).
void BM_EditorFrameLogicOnly(benchmark::State& state) {
  Editor editor;
  if (!editor.error.empty()) {
    state.SkipWithError(editor.error.c_str());
    return;
  }
  const auto start = Clock::now();
  for (auto _ : state) editor.engine.Frame(kDt);
  const double n = static_cast<double>(state.iterations());
  state.counters["logic_pct"] = 100.0 * Ms(Clock::now() - start) / n / kBudgetMs;
  editor.engine.Shutdown();
}
BENCHMARK(BM_EditorFrameLogicOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
