// orbalune-soak: plays the arcade headless for a long session at a fixed 1/60 s and checks that nothing piles up.
//
// The arcade ("GameScene") runs the chosen level (5 by default) with the controller's test system, played by a
// seeded random player (taps, pulls and pushes through the engine's input and the display's buttons and keys; a
// lost system goes home through the game-over menu and comes back through the editor's Play). Every half second
// the soak counts objects, components, routines, physics, renderers, widgets, the arcade's lists and the pool, and
// reads the process's memory; Report.h says how the counts are judged. Exit 0 when flat, 1 when something grew, 2
// when the session could not be played.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/content/Sprites.h"
#include "game/core/DevicePasscode.h"
#include "game/scenes/SceneRegistry.h"
#include "tools/soak/Census.h"
#include "tools/soak/Player.h"
#include "tools/soak/Report.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 3600;
constexpr int kSampleEvery = 30;    // frames
constexpr int kVisitFigures = 1800; // frames into each visit at which its figures are taken

long long L(int64_t v) { return static_cast<long long>(v); }

struct Options {
  double minutes = 60.0;
  uint32_t seed = 1;
  int level = 5;
  std::string dataDir;
  double growthPercent = 25.0;
  double slack = 8.0;
  double heapSlackMb = 4.0;
  double reportEvery = 10.0;
  double visitMinutes = 0.0;
  std::string csvPath;
};

// The developer log during the session: warnings and errors counted, the first few distinct lines kept.
struct LogTally {
  int warnings = 0, errors = 0;
  std::vector<std::string> first;
  void Take(engine::LogLevel level, std::string_view line) {
    const bool error = level == engine::LogLevel::Error;
    (error ? errors : warnings) += 1;
    std::string text = std::string(error ? "error: " : "warning: ") + std::string(line);
    if (first.size() < 8 && std::find(first.begin(), first.end(), text) == first.end()) first.push_back(text);
  }
};

void WriteCsv(std::FILE* csv, const soak::Snapshot& s) {
  for (const soak::Count& c : s.counts.values)
    std::fprintf(csv, "%.4f,%s,%lld\n", s.minutes, c.name.c_str(), L(c.value));
  for (const auto& [name, p] : s.counts.pools) {
    std::fprintf(csv, "%.4f,pool %s idle,%lld\n", s.minutes, name.c_str(), L(p.idle));
    std::fprintf(csv, "%.4f,pool %s in use,%lld\n", s.minutes, name.c_str(), L(p.inUse));
  }
  std::fprintf(csv, "%.4f,heap bytes,%lld\n", s.minutes, L(s.memory.heapBytes));
  std::fprintf(csv, "%.4f,resident kB,%lld\n", s.minutes, L(s.memory.residentKb));
}

void PrintProgress(const soak::Snapshot& s, const soak::Activity& a) {
  std::printf("%6.1f min  objects %lld (outside the pool %lld)  asteroids %lld  systems %lld  heap %.1f MB  visits %d  "
              "taps %lld  pulls %lld  pushes %lld\n",
              s.minutes, L(s.counts.Get("objects")), L(s.counts.Get("objects outside the pool")),
              L(s.counts.Get("asteroids in play")), L(s.counts.Get("other systems")),
              static_cast<double>(s.memory.heapBytes) / (1024.0 * 1024.0), a.visits, L(a.taps), L(a.pulls),
              L(a.pushes));
  std::fflush(stdout);
}

void PrintActivity(const soak::Activity& a) {
  std::printf("play: %d visits (%d ended by the game-over menu, %d left through the option menu), %lld other systems "
              "met, %lld taps, %lld pulls and %lld pushes fired, %lld presses before a button was charged, %d stray "
              "menus closed\n",
              a.visits, a.gameOvers, a.leftOnPurpose, L(a.systemsMet), L(a.taps), L(a.pulls), L(a.pushes),
              L(a.earlyPresses), a.menusClosed);
}

} // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Plays the arcade headless for a long seeded session and checks that counts and memory stay flat"};
  Options o;
  cli.add_option("--minutes", o.minutes, "Simulated minutes of play (frames of a fixed 1/60 s)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's generator and of the player's choices");
  cli.add_option("--data-dir", o.dataDir, "Keep the game's files under DIR (default: a fresh temporary folder)");
  cli.add_option("--level", o.level, "The arcade level every visit plays")->check(CLI::Range(0, 5));
  cli.add_option("--visit-minutes", o.visitMinutes,
                 "Go home through the option menu after this many minutes of a visit, and come back (0: only when "
                 "the game is over)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--growth", o.growthPercent, "Allowed growth of a count's late mean over its early mean, percent")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--slack", o.slack, "Allowed growth on top of --growth, in units of the count")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--heap-slack", o.heapSlackMb, "Allowed growth of the heap in use on top of --growth, MB")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--report-every", o.reportEvery, "Simulated minutes between progress lines (0: none)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--csv", o.csvPath, "Write every sample to FILE: one \"minutes,count,value\" line per count");
  CLI11_PARSE(cli, argc, argv);

  std::FILE* csv = nullptr;
  if (!o.csvPath.empty()) {
    csv = std::fopen(o.csvPath.c_str(), "w");
    if (!csv) {
      std::fprintf(stderr, "orbalune-soak: --csv: %s cannot be written\n", o.csvPath.c_str());
      return 2;
    }
    std::fprintf(csv, "minutes,count,value\n");
  }
  const bool ownDir = o.dataDir.empty();
  if (ownDir)
    o.dataDir = (std::filesystem::temp_directory_path() / ("orbalune-soak-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(o.dataDir);

  LogTally log;
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Log::SetSink([&log](engine::LogLevel level, std::string_view line) { log.Take(level, line); });

  // The windows: a warm-up (the level fills its systems and fields, the pool meets its first peaks), then the
  // first and the last quarter of what is left.
  const int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(o.minutes * kFramesPerMinute + 0.5));
  const int64_t warmUp = std::min<int64_t>(kFramesPerMinute, frames / 4);
  const int64_t quarter = std::max<int64_t>(1, (frames - warmUp) / 4);
  const int64_t earlyEnd = warmUp + quarter, lateBegin = frames - quarter;
  soak::Bound bound;
  bound.growth = o.growthPercent / 100.0;
  bound.slack = o.slack;
  bound.heapSlackBytes = o.heapSlackMb * 1024.0 * 1024.0;

  std::vector<std::string> grew;
  std::string failure;
  soak::Activity activity;
  int64_t unanswered = 0;
  std::set<std::string> unansweredNames;
  const auto wallStart = std::chrono::steady_clock::now();
  {
    engine::Paths::SetRoot(o.dataDir);
    engine::Prefs::SetFile({});
    engine::Prefs::Reload();
    engine::Screen::SetSize(1280, 720);
    engine::Engine engine;
    engine::Random::InitState(o.seed);
    game::DevicePasscode::SeedNewInstalls(o.seed);
    game::RegisterSprites();
    game::RegisterScenes();
    engine.onUnansweredCall = [&](const engine::Object& target, std::string_view method) {
      ++unanswered;
      if (unansweredNames.size() < 8) unansweredNames.insert(target.name() + "." + std::string(method));
    };
    if (!engine.LoadSceneNow("GameScene")) {
      std::fprintf(stderr, "orbalune-soak: no scene named GameScene\n");
      return 2;
    }
    const auto perMinute = [](int64_t f) { return static_cast<double>(f) / kFramesPerMinute; };
    std::printf("orbalune-soak: GameScene at level %d, seed %u, %.4g simulated minutes (%lld frames of 1/60 s)\n",
                o.level, o.seed, o.minutes, L(frames));
    std::printf("bound: each count's mean over the last %.4g min may pass its mean over %.4g-%.4g min by %.4g%% + "
                "%.4g (heap in use: + %.4g MB); a pool's idle copies, its peak in use by the same\n",
                perMinute(quarter), perMinute(warmUp), perMinute(earlyEnd), o.growthPercent, o.slack, o.heapSlackMb);
    std::fflush(stdout);

    soak::Player player(engine, o.seed, o.level, static_cast<int64_t>(o.visitMinutes * kFramesPerMinute + 0.5));
    soak::Snapshot start, end;
    soak::Window early, late, all, pools;
    std::vector<soak::VisitFigures> visits;
    visits.reserve(1024);
    int visitsTaken = 0;
    const int64_t reportFrames = static_cast<int64_t>(o.reportEvery * kFramesPerMinute + 0.5);
    for (int64_t f = 1; f <= frames; ++f) {
      player.BeforeFrame();
      engine.Frame(kFrameSeconds);
      if (!player.failure().empty()) {
        failure = player.failure();
        break;
      }
      // The pool is watched every frame, the warm-up included: its bound is on peaks, and they come in bursts.
      pools.AddPools(soak::TakePoolCensus(engine));
      // BeforeFrame ran for frames 0 .. f-1: a visit that began on player frame v is f-1-v frames old now.
      const bool visitFigures = visitsTaken < player.activity().visits && f - 1 - player.visitFrame() == kVisitFigures;
      const bool sample = f % kSampleEvery == 0 || f == warmUp || f == frames || visitFigures;
      if (!sample) continue;
      const soak::Snapshot now{perMinute(f), soak::TakeCensus(engine), soak::ReadMemory()};
      if (visitFigures) {
        visits.emplace_back(now);
        visitsTaken = player.activity().visits;
      }
      if (f < warmUp) continue;
      if (start.counts.values.empty()) start = now;
      if (csv) WriteCsv(csv, now);
      all.Add(now);
      if (f <= earlyEnd) early.Add(now);
      if (f >= lateBegin) late.Add(now);
      if (reportFrames > 0 && f % reportFrames == 0) PrintProgress(now, player.activity());
      end = now;
    }
    activity = player.activity();

    if (failure.empty()) {
      std::printf("\n");
      grew = soak::PrintReport(start, end, early, late, all, pools, bound);
      soak::PrintVisits(visits, kVisitFigures / 60.0);
      std::printf("\n");
      soak::PrintMemory("start", start.memory);
      soak::PrintMemory("end", end.memory);
    }
    engine.onUnansweredCall = nullptr;
    engine.Shutdown();
  }
  engine::Log::SetSink({});
  engine::Paths::SetRoot({});
  if (csv) std::fclose(csv);
  if (ownDir) std::filesystem::remove_all(o.dataDir);

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  PrintActivity(activity);
  std::printf("log: %d warnings, %d errors", log.warnings, log.errors);
  if (unanswered > 0) std::printf("; %lld calls by name nobody answered", L(unanswered));
  std::printf("\n");
  for (const std::string& line : log.first) std::printf("  %s\n", line.c_str());
  for (const std::string& name : unansweredNames) std::printf("  unanswered: %s\n", name.c_str());
  std::printf("wall time %.1f s (%.1fx real time)\n", wall, o.minutes * 60.0 / std::max(wall, 1e-9));

  if (!failure.empty()) {
    std::printf("result: the session could not go on: %s\n", failure.c_str());
    return 2;
  }
  if (!grew.empty()) {
    std::printf("result: GREW past the bound:\n");
    for (const std::string& g : grew) std::printf("  %s\n", g.c_str());
    return 1;
  }
  std::printf("result: flat, every count within its bound\n");
  return 0;
}
