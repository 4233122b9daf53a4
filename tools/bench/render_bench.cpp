// Drawing cost of the title's demonstration system at 1280 x 720 through the real renderer in an off-screen
// OpenGL context (Mesa's software renderer on machines without a GPU): milliseconds and draw calls per frame
// against the 16.7 ms budget of 60 frames a second, and the time from launching the game to its first presented
// frame.
#include "DrawnBench.h"
#include "Launch.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/content/GameTextures.h"
#include "game/scenes/SceneRegistry.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace {

const int kWidth = bench::kDrawnWidth, kHeight = bench::kDrawnHeight;
constexpr double kBudgetMs = 1000.0 / 60.0;

std::string DataDir() {
  const auto dir = std::filesystem::temp_directory_path() / "orbalune-render-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The title sequence run to the point where every body has popped in and the title shows (15 s).
void BM_TitleDemoFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Paths::SetRoot(DataDir());
  render::OffscreenContext& context = bench::SharedContext();
  render::Renderer renderer;
  if (!bench::StartDrawing(state, renderer)) return;
  engine::Engine engine;
  engine::Screen::SetSize(kWidth, kHeight);
  engine::Random::InitState(1);
  game::RegisterScenes();
  if (!engine.LoadSceneNow("StartScene")) {
    state.SkipWithError("no StartScene");
    return;
  }
  bool draw = false;
  engine.onRender = [&] {
    if (draw) renderer.Render(kWidth, kHeight, context.framebuffer());
  };
  engine.RunFrames(900);
  draw = true;
  double drawCalls = 0.0, triangles = 0.0;
  bench::MemoryWatch memory;
  memory.Start();
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    glFinish();
    drawCalls += renderer.stats().drawCalls;
    triangles += renderer.stats().triangles;
  }
  const double n = static_cast<double>(state.iterations());
  memory.Report(state, n);
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["triangles"] = triangles / n;
  state.counters["ms_per_frame"] =
      benchmark::Counter(n / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frame_budget_ratio"] =
      benchmark::Counter(n * kBudgetMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine.Shutdown();
}
// Five runs: the median is the figure to read.
BENCHMARK(BM_TitleDemoFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Several systems at once, as the arcade shows them: per system a star with its glow particles, eight lit planets,
// two rings, ten moons and two belts of 300 merged rocks each, under one perspective camera.
void BM_BusyScene(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  render::OffscreenContext& context = bench::SharedContext();
  render::Renderer renderer;
  if (!bench::StartDrawing(state, renderer)) return;
  engine::Engine engine;
  engine::Screen::SetSize(kWidth, kHeight);
  auto& lib = engine::TextureLibrary::Shared();
  const auto sphere = engine::MeshGen::Sphere(0.5f, 32, 16);
  const auto ring = engine::MeshGen::Ring(0.6f, 1.0f, 96, true);
  const auto rock = engine::MeshGen::RockPiece(0.05f, 3u, 0.35f, 0);
  auto put = [&](const std::shared_ptr<engine::Mesh>& mesh, const char* shader, engine::BlendMode blend, glm::vec3 at,
                 float scale) {
    engine::Object* o = engine::CreateObject(shader);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(scale);
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>(shader, blend));
    return r->material().get();
  };
  const int systems = static_cast<int>(state.range(0));
  for (int s = 0; s < systems; ++s) {
    const glm::vec3 c(static_cast<float>(s % 2) * 60.0f - 30.0f, 0.0f, static_cast<float>(s / 2) * 50.0f - 25.0f);
    engine::Material* sun = put(sphere, "Sun", engine::BlendMode::Opaque, c, 4.0f);
    sun->SetTexture("_MainTex", lib.Get("StarSheet"));
    sun->SetTextureScale("_MainTex", {0.25f, 0.25f});
    engine::Object* glow = engine::CreateObject("Glow");
    glow->transform().SetPosition(c);
    auto* ps = glow->AddComponent<engine::ParticleSystem>();
    ps->main.startSize = engine::MinMaxFloat(3.0f, 4.0f);
    ps->emission.rateOverTime = 30.0f;
    ps->SetSharedMaterial(std::make_shared<engine::Material>("Particle", engine::BlendMode::Additive));
    ps->sharedMaterial()->SetTexture("_MainTex", lib.Get("StarGlow"));
    const glm::vec4 light(c, 0.0f);
    for (int p = 0; p < 8; ++p) {
      const float a = static_cast<float>(p) * 0.8f, d = 5.0f + static_cast<float>(p) * 2.5f;
      const glm::vec3 at = c + glm::vec3(std::cos(a) * d, 0.0f, std::sin(a) * d);
      engine::Material* m = put(sphere, p % 2 ? "GasPlanet" : "RockPlanet", engine::BlendMode::Opaque, at, 1.2f);
      m->SetTexture("_MainTex", lib.Get((p % 2 ? "GasPlanet" : "RockPlanet") + std::to_string(p % 4)));
      m->SetTexture("_TopMask", lib.Get("RockTopMask" + std::to_string(p % 3)));
      m->SetVector("_Sun", light);
      if (p == 3 || p == 7) put(ring, "Ring", engine::BlendMode::Transparent, at, 2.0f)->SetVector("_Sun", light);
      for (int k = 0; k < (p % 3 == 0 ? 2 : 1); ++k)
        put(sphere, "SubPlanet", engine::BlendMode::Opaque, at + glm::vec3(1.2f, 0.3f * static_cast<float>(k), 0), 0.3f)
            ->SetVector("_Sun", light);
    }
    for (int b = 0; b < 2; ++b) {
      std::vector<engine::CombineInstance> parts;
      const float d = b == 0 ? 11.0f : 20.0f;
      for (int i = 0; i < 300; ++i) {
        const float a = static_cast<float>(i) * 0.021f;
        parts.push_back({rock, glm::translate(glm::mat4(1.0f), glm::vec3(std::cos(a) * d, 0.0f, std::sin(a) * d))});
      }
      put(engine::Mesh::Combine(parts), "Standard", engine::BlendMode::Opaque, c, 1.0f);
    }
  }
  engine::Object* camObject = engine::CreateObject("Camera");
  camObject->transform().SetPosition({0, 70, -70});
  camObject->transform().LookAt(glm::vec3(0.0f));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.01f, 0.012f, 0.035f, 1.0f});
  engine.onRender = [&] { renderer.Render(kWidth, kHeight, context.framebuffer()); };
  engine.RunFrames(60);
  double drawCalls = 0.0;
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    glFinish();
    drawCalls += renderer.stats().drawCalls;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["frame_budget_ratio"] =
      benchmark::Counter(n * kBudgetMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine.Shutdown();
}
BENCHMARK(BM_BusyScene)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Cold start as a player sees it: the real game launched as a new process with a window of 1280 x 720 on the
// display the benchmark runs under (Xvfb and Mesa's software renderer on machines without a GPU), from a fresh data
// folder, timed from the launch to the host's first presented frame. Fails when the game cannot show a frame (no
// display, no assets, no renderer): a start that draws nothing has no start-up time. Each iteration is one launch;
// the counters give the median and the worst of them, the host's own figure (from its start, after the process
// was loaded) and the ratio to the 0.3 s target of a busy machine. ORBALUNE_BENCH_GAME names another build of the
// game to time (an older one that logs "first frame drawn" is timed to that line, just before its swap).
void BM_FirstFrame(benchmark::State& state) {
  const char* other = std::getenv("ORBALUNE_BENCH_GAME");
  const std::string exe = other && *other ? other : ORBALUNE_GAME_EXE;
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display to open the game's window on (run under xvfb-run)");
    return;
  }
  std::vector<double> launch, host;
  bool oldMarker = false;
  int run = 0;
  for (auto _ : state) {
    const auto data = std::filesystem::temp_directory_path() / fmt::format("orbalune-first-frame-{}", run++);
    std::filesystem::remove_all(data);
    const bench::LaunchResult r = bench::LaunchToFirstFrame(
        exe, {"--data-dir", data.string(), "--window", "1280x720", "--frames", "3", "--seed", "1"});
    std::filesystem::remove_all(data);
    if (!r.presented) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    launch.push_back(r.launchMs);
    host.push_back(r.hostMs);
    oldMarker = oldMarker || r.oldMarker;
    state.SetIterationTime(r.launchMs / 1000.0);
  }
  state.counters["launch_ms_median"] = bench::Median(launch);
  state.counters["launch_ms_worst"] = *std::max_element(launch.begin(), launch.end());
  state.counters["host_ms_median"] = bench::Median(host);
  state.counters["target_ratio"] = bench::Median(launch) / 300.0; // against 0.3 s
  if (oldMarker) state.SetLabel("timed to \"first frame drawn\" (an older build)");
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

BENCHMARK_MAIN();
