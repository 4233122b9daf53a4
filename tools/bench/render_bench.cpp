// Drawing cost of the title's demonstration system at 1280 x 720 through the real renderer in an off-screen
// OpenGL context (Mesa's software renderer on machines without a GPU): milliseconds and draw calls per frame
// against the 16.7 ms budget of 60 frames a second, and the time from launch to the first drawn frame.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "game/scenes/SceneRegistry.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kBudgetMs = 1000.0 / 60.0;

render::OffscreenContext& Context() {
  static render::OffscreenContext context;
  static bool made = context.Create(kWidth, kHeight);
  (void)made;
  return context;
}

std::string DataDir() {
  const auto dir = std::filesystem::temp_directory_path() / "orbalune-render-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The title sequence run to the point where every body has popped in and the title shows (15 s).
void BM_TitleDemoFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Paths::SetRoot(DataDir());
  render::OffscreenContext& context = Context();
  if (!context.framebuffer()) {
    state.SkipWithError(("no OpenGL 3.3 core context: " + context.error()).c_str());
    return;
  }
  render::Renderer renderer;
  if (!renderer.Init()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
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
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    glFinish();
    drawCalls += renderer.stats().drawCalls;
    triangles += renderer.stats().triangles;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["triangles"] = triangles / n;
  state.counters["ms_per_frame"] =
      benchmark::Counter(n / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frame_budget_ratio"] =
      benchmark::Counter(n * kBudgetMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine.Shutdown();
}
BENCHMARK(BM_TitleDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// From nothing to the first frame of the boot scene read back: context, shaders, generated textures, scene, draw.
void BM_FirstFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Paths::SetRoot(DataDir());
  double worst = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    render::OffscreenContext context;
    if (!context.Create(kWidth, kHeight)) {
      state.SkipWithError(("no OpenGL 3.3 core context: " + context.error()).c_str());
      return;
    }
    engine::TextureLibrary::Shared().Clear();
    {
      render::Renderer renderer;
      renderer.Init();
      engine::Engine engine;
      engine::Screen::SetSize(kWidth, kHeight);
      game::RegisterScenes();
      engine.LoadSceneNow("StartScene");
      engine.onRender = [&] { renderer.Render(kWidth, kHeight, context.framebuffer()); };
      engine.Frame(1.0f / 60.0f);
      benchmark::DoNotOptimize(renderer.ReadPixels(0, 0, 1, 1));
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worst = std::max(worst, ms);
      state.SetIterationTime(ms / 1000.0);
      engine.Shutdown();
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["target_ratio"] = worst / 500.0; // against the 0.5 s target
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
