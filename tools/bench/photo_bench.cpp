// The photo menu's work that lands in a single frame, on photos of a 1080-pixel-high screen (1080 x 1080): a gallery
// page (four photo files read and decoded into textures, as the thumbnails load them) and one capture written (the
// square encoded as JPEG and written atomically), each as a share of the 16.7 ms frame budget. Target: none given;
// these say how long the frame that opens a page or takes a photo is.
#include "engine/core/Engine.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Paths.h"
#include "game/editor/CamZoom.h"
#include "game/editor/CaptureMenu.h"
#include "game/editor/PhotoButton.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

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

void GalleryPage(benchmark::State& state) {
  Folder folder;
  engine::Engine engine;
  auto* button = engine::CreateObject("Photo")->AddComponent<game::PhotoButton>();
  for (auto _ : state)
    for (int n = 0; n < 4; ++n) {
      auto texture = button->ReadFile(n);
      if (!texture || button->isDamaged) state.SkipWithError("a photo did not decode");
      benchmark::DoNotOptimize(texture);
    }
}
BENCHMARK(GalleryPage)->Unit(benchmark::kMillisecond);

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
    std::printf("%-14s %7.2f ms = %.2f of the 16.7 ms frame budget\n", name.c_str(), ms, ms / kBudgetMs);
  benchmark::Shutdown();
  return 0;
}
