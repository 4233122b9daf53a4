// The promotion's downloads must never hold up a frame: frames of a headless engine run while the download client
// fetches, from a real HTTP server on the loopback interface, good pictures, a 20 MB answer (refused at its cap), a
// server that never answers, a picture that is not a JPEG and a missing one, and then decodes the good pictures
// into textures. Reported: the longest main-thread frame in CPU time (the work the game does on it), as a share of
// 1 ms (target: under 100 %), and in wall time.
#include "engine/core/Engine.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/services/HttpClient.h"
#include "game/services/PromoteMenus.h"
#include "game/services/Promotion.h"
#include "support/LoopbackHttp.h"
#include "tools/bench/BenchClock.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {
namespace fs = std::filesystem;
using Answer = testing_support::LoopbackHttp::Answer;
using bench::Clock;
using bench::Ms;
using bench::ThreadCpuMs;

std::string Jpeg(int side) {
  engine::Image image{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4))};
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>((i * 37) ^ (i >> 9));
  std::string bytes;
  engine::ImageCodec::EncodeJpeg(image, 90, bytes);
  return bytes;
}

void DownloadsDuringFrames(benchmark::State& state) {
  testing_support::LoopbackHttp server;
  if (!server.ok()) {
    state.SkipWithError("no loopback server");
    return;
  }
  const std::string picture = Jpeg(1024);
  for (int i = 0; i < 3; ++i) server.Set("/img/good" + std::to_string(i) + ".jpg", Answer::Ok(picture));
  server.Set("/img/huge.jpg", Answer::Bytes(20u * 1024u * 1024u));
  server.Set("/img/silent.jpg", Answer::Never());
  server.Set("/img/text.jpg", Answer::Ok(std::string(100000, 't')));
  const fs::path root = fs::temp_directory_path() / ("orbalune-promotion-bench-" + std::to_string(getpid()));
  double longest = 0.0, longestCpu = 0.0, total = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    engine::Paths::SetRoot(root);
    game::HttpClient::Shared().SetLimits({std::chrono::milliseconds(1000), std::chrono::milliseconds(800), 3});
    std::optional<engine::Engine> engine;
    engine.emplace();
    game::Download::urlPath() = server.Url("/img/");
    game::Download::Initial();
    state.ResumeTiming();
    game::Download::GetFiles(
        {"good0.jpg", "huge.jpg", "good1.jpg", "silent.jpg", "text.jpg", "missing.jpg", "good2.jpg"});
    const auto end = Clock::now() + std::chrono::seconds(10);
    int shown = 0;
    while (Clock::now() < end && shown < 3) {
      const auto t0 = Clock::now();
      const double cpu0 = ThreadCpuMs();
      engine->Frame(1.0f / 60.0f);
      game::PromotePictures::Poll(); // as the scene's promotion panel does every frame
      shown = 0;
      for (int i = 0; i < 3; ++i) shown += !game::PromotePictures::Texture("good" + std::to_string(i) + ".jpg").empty();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      longestCpu = std::max(longestCpu, ThreadCpuMs() - cpu0);
      longest = std::max(longest, ms);
      total += ms;
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the rest of a frame's time
    }
    state.PauseTiming();
    game::HttpClient::Shared().Cancel();
    game::PromotePictures::Clear();
    engine.reset();
    if (shown < 3) {
      state.SkipWithError("the good pictures did not arrive");
      break;
    }
    state.ResumeTiming();
  }
  engine::Paths::SetRoot({});
  fs::remove_all(root);
  // Work done on the main thread (its CPU time), and the wall time, which on a busy machine also holds preemption.
  state.counters["longest_cpu_ms"] = longestCpu;
  state.counters["longest_cpu_vs_1ms_pct"] = longestCpu * 100.0;
  state.counters["longest_wall_ms"] = longest;
  state.counters["mean_wall_ms"] = frames ? total / static_cast<double>(frames) : 0.0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(DownloadsDuringFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
