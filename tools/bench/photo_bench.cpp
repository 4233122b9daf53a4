// The photo menu's work that lands in a single frame, on photos of a 1080-pixel-high screen (1080 x 1080), each as a
// share of the 16.7 ms frame budget: the worst frame of opening a gallery page (the page queued, then each frame the
// decoded photos put on their thumbnails; the decoding itself runs on the gallery's worker), the decoding of a page
// as the worker does it (off the frame), one capture written (the square encoded as JPEG and written atomically),
// and the refusal of hostile photo files (a 16000 x 16000 header in 630 bytes; 119,000 progressive scans in 4 MB).
// Target: every frame within the budget.
#include "engine/core/Engine.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Paths.h"
#include "game/editor/CamZoom.h"
#include "game/editor/CaptureMenu.h"
#include "game/editor/PhotoButton.h"
#include "game/editor/PhotoDecoder.h"
#include "tests/support/HostileJpeg.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

namespace {
namespace fs = std::filesystem;

constexpr int kSide = 1080;
constexpr double kBudgetMs = 1000.0 / 60.0;

// A photo-like picture: a dark sky with a bright disc and some noise, so the codec has real work.
engine::Image Picture(int seed) {
  engine::Image image{kSide, kSide, std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4)};
  unsigned x = 2463534242u + static_cast<unsigned>(seed);
  for (int y = 0; y < kSide; ++y)
    for (int i = 0; i < kSide; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      const int dx = i - kSide / 2, dy = y - kSide / 2;
      const bool disc = dx * dx + dy * dy < 160 * 160;
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSide + i) * 4];
      p[0] = static_cast<uint8_t>(disc ? 240 : (x & 15));
      p[1] = static_cast<uint8_t>(disc ? 140 : (x >> 4 & 15));
      p[2] = static_cast<uint8_t>(disc ? 60 : 20 + (x >> 8 & 15));
      p[3] = 255;
    }
  return image;
}

struct Folder {
  Folder() {
    root = fs::temp_directory_path() / ("orbalune-photo-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    engine::Paths::SetRoot(root);
    for (int n = 0; n < 4; ++n) engine::ImageCodec::Save(game::CaptureMenu::FilenameOf(n), Picture(n), 75);
  }
  ~Folder() {
    engine::Paths::SetRoot({});
    fs::remove_all(root);
  }
  fs::path root;
};

// Manual time: each iteration's time is the longest frame of opening one page.
void GalleryPageWorstFrame(benchmark::State& state) {
  Folder folder;
  engine::Engine engine;
  std::vector<game::PhotoButton*> buttons;
  for (int n = 0; n < 4; ++n) buttons.push_back(engine::CreateObject("Photo")->AddComponent<game::PhotoButton>());
  game::PhotoDecoder decoder;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto start = Clock::now();
    decoder.Drop();
    for (int n = 0; n < 4; ++n) buttons[static_cast<size_t>(n)]->LoadImage(n, &decoder);
    double worst = std::chrono::duration<double>(Clock::now() - start).count();
    for (int shown = 0; shown < 4;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the rest of a frame
      start = Clock::now();
      for (game::PhotoDecoder::Result& r : decoder.Take())
        for (game::PhotoButton* b : buttons)
          if (b->ShowDecoded(r)) {
            if (b->isDamaged) state.SkipWithError("a photo did not decode");
            ++shown;
            break;
          }
      worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetIterationTime(worst);
  }
}
BENCHMARK(GalleryPageWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The four decodes of a page as the worker runs them: off the frame.
void GalleryPageDecodeOffFrame(benchmark::State& state) {
  Folder folder;
  for (auto _ : state)
    for (int n = 0; n < 4; ++n) {
      game::PhotoDecoder::Result r = game::PhotoDecoder::Decode(1, game::CaptureMenu::FilenameOf(n));
      if (r.image.empty()) state.SkipWithError("a photo did not decode");
      benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(GalleryPageDecodeOffFrame)->Unit(benchmark::kMillisecond);

void HostileRefusal(benchmark::State& state) {
  // The two files found: 630 bytes claiming 16000 x 16000, and a 4096 x 4096 progressive picture of 119,000 scans
  // in 4 MB (which the decoder went through one by one: 6.4 s a thousand).
  const std::string file = state.range(0) == 0 ? testing_support::JpegClaiming(16000, 16000)
                                               : testing_support::ProgressiveJpegOfScans(4096, 119000);
  state.SetLabel(state.range(0) == 0 ? "16000 x 16000 header" : "119,000 progressive scans");
  for (auto _ : state) {
    engine::Image out;
    std::string error;
    if (engine::ImageCodec::Decode(file, out, error, "hostile", game::PhotoDecoder::Limits()))
      state.SkipWithError("a hostile file was decoded");
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(HostileRefusal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CaptureWrite(benchmark::State& state) {
  Folder folder;
  const engine::Image square = Picture(9);
  const fs::path file = game::CaptureMenu::FilenameOf(10);
  for (auto _ : state) {
    std::string jpeg;
    engine::ImageCodec::EncodeJpeg(square, game::CamZoom::kCaptureJpegQuality, jpeg);
    if (!engine::Paths::WriteFileAtomic(file, jpeg)) state.SkipWithError("the capture was not written");
  }
}
BENCHMARK(CaptureWrite)->Unit(benchmark::kMillisecond);

class Capture : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        ms[r.benchmark_name()] = r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ms;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ms] : reporter.ms)
    std::printf("%-32s %8.3f ms = %.2f of the 16.7 ms frame budget\n", name.c_str(), ms, ms / kBudgetMs);
  benchmark::Shutdown();
  return 0;
}
