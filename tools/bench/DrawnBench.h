#pragma once
// What every benchmark that draws starts from: one offscreen OpenGL context of 1280 x 720 for the whole process,
// and a renderer started on it with the game's textures made.
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/content/GameTextures.h"
#include "render/OffscreenContext.h"
#include "render/GL.h"
#include "render/Renderer.h"
#include "tools/bench/BenchClock.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

constexpr int kDrawnWidth = 1280, kDrawnHeight = 720;

// The process's offscreen context, made on first use (check framebuffer() for success).
inline render::OffscreenContext& SharedContext() {
  static render::OffscreenContext context;
  static bool made = context.Create(kDrawnWidth, kDrawnHeight);
  (void)made;
  return context;
}

// The shared context with renderer started on it and the game's textures made; nullptr (and the benchmark skipped
// with the reason) when drawing is impossible.
inline render::OffscreenContext* StartDrawing(benchmark::State& state, render::Renderer& renderer) {
  render::OffscreenContext& context = SharedContext();
  if (!context.framebuffer()) {
    state.SkipWithError(("no OpenGL 3.3 core context: " + context.error()).c_str());
    return nullptr;
  }
  if (!renderer.Init()) {
    state.SkipWithError("the renderer did not start");
    return nullptr;
  }
  game::GenerateTextures(engine::TextureLibrary::Shared());
  return &context;
}

// Draws every frame of engine on context with renderer, waited for with glFinish, and adds up the drawing's wall time
// and the main thread's CPU time spent on it. Reset() after the warm-up frames; it must outlive the engine's frames.
struct DrawTimer {
  Clock::duration clock{};
  double cpuMs = 0.0;

  void Attach(engine::Engine& engine, render::Renderer& renderer, render::OffscreenContext& context) {
    engine.onRender = [this, &renderer, &context] {
      const auto start = Clock::now();
      const double cpu = ThreadCpuMs();
      renderer.Render(kDrawnWidth, kDrawnHeight, context.framebuffer());
      glFinish();
      cpuMs += ThreadCpuMs() - cpu;
      clock += Clock::now() - start;
    };
  }
  void Reset() {
    clock = {};
    cpuMs = 0.0;
  }
};

} // namespace bench
