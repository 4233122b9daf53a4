#pragma once
// What every benchmark that draws starts from: one offscreen OpenGL context of 1280 x 720 (or ORBALUNE_BENCH_SIZE) for
// the whole process, and a renderer started on it with the game's textures made.
#include "app/HeapTuning.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/content/GameTextures.h"
#include "render/GL.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"
#include "tools/bench/BenchClock.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace bench {

// The drawn size: 1280 x 720, or ORBALUNE_BENCH_SIZE=WxH from the environment (1920x1080 for the full-HD figures).
inline std::pair<int, int> DrawnSize() {
  int w = 1280, h = 720;
  if (const char* size = std::getenv("ORBALUNE_BENCH_SIZE"))
    if (std::sscanf(size, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 7680 || h > 4320) {
      w = 1280;
      h = 720;
    }
  return {w, h};
}
inline const int kDrawnWidth = DrawnSize().first, kDrawnHeight = DrawnSize().second;

// The process's offscreen context, made on first use (check framebuffer() for success). The allocator is set as the
// desktop host sets it, before the driver starts its threads; ORBALUNE_BENCH_HEAP=default in the environment leaves
// glibc's defaults, to measure what the settings change.
inline render::OffscreenContext& SharedContext() {
  static const bool tuned = [] {
    const char* heap = std::getenv("ORBALUNE_BENCH_HEAP");
    if (heap && std::strcmp(heap, "default") == 0) return false;
    app::TuneHeapForFrames();
    return true;
  }();
  (void)tuned;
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

// What the timed frames cost in memory: the main thread's page faults and kernel time, and the process's peak
// resident memory, its high-water mark reset when the timed frames start (Linux's clear_refs).
struct MemoryWatch {
  struct Usage {
    long faults = 0;       // page faults
    double kernelMs = 0.0; // time in the kernel
  };
  Usage thread, process;

  void Start() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", f);
      std::fclose(f);
    }
    thread = Sample(RUSAGE_THREAD);
    process = Sample(RUSAGE_SELF);
  }
  // Sets on state, a frame: faults_per_frame and kernel_ms of the main thread, all_faults_per_frame and
  // all_kernel_ms of the process (the driver's threads too); and peak_mb.
  void Report(benchmark::State& state, double frames) const {
    const Usage t = Sample(RUSAGE_THREAD), p = Sample(RUSAGE_SELF);
    state.counters["faults_per_frame"] = static_cast<double>(t.faults - thread.faults) / frames;
    state.counters["kernel_ms"] = (t.kernelMs - thread.kernelMs) / frames;
    state.counters["all_faults_per_frame"] = static_cast<double>(p.faults - process.faults) / frames;
    state.counters["all_kernel_ms"] = (p.kernelMs - process.kernelMs) / frames;
    state.counters["peak_mb"] = PeakMb();
  }
  static Usage Sample(int who) {
    rusage u{};
    getrusage(who, &u);
    return {u.ru_minflt + u.ru_majflt,
            static_cast<double>(u.ru_stime.tv_sec) * 1e3 + static_cast<double>(u.ru_stime.tv_usec) * 1e-3};
  }
  // VmHWM of /proc/self/status in megabytes; 0 when it cannot be read.
  static double PeakMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
  }
};

// Draws every frame of engine on context with renderer, waited for with glFinish, and adds up the drawing's wall time
// and the main thread's CPU time spent on it. Reset() after the warm-up frames (it starts the memory watch too); it
// must outlive the engine's frames.
struct DrawTimer {
  Clock::duration clock{};
  double cpuMs = 0.0;
  MemoryWatch memory;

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
    memory.Start();
  }
};

} // namespace bench
