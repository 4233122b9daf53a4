// Writing and reading large solar systems in the save format, against .NET's own BinaryFormatter (Mono) doing the
// same work on the same trees, printed as ratios. Target: ours at least 50 times faster both ways. The trees are the
// interop peer's "large" (12 orbits of 6 bodies with rings, moons and zones), "big60" (the editor's 60-body system)
// and "belts" (ten planets and a thousand belts); the .NET side is the peer (tests/interop/SavePeer.cs), compiled
// with mcs into a temporary folder and timed by itself over many iterations.
#include "engine/platform/Paths.h"
#include "game/core/FileData.h"
#include "game/core/SaveFormat.h"
#include "tests/interop/Peer.h"
#include "tests/interop/SampleTrees.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTrees[] = {"large", "big60", "belts"};
constexpr double kTarget = 50.0;

const game::SolarData& TreeNamed(const std::string& name) {
  static std::map<std::string, game::SolarData> trees;
  auto it = trees.find(name);
  if (it == trees.end()) it = trees.emplace(name, sample::Tree(name)).first;
  return it->second;
}
const game::SolarData& LargeTree() { return TreeNamed("large"); }

void SaveWrite(benchmark::State& state, const char* name) {
  const game::SolarData& tree = TreeNamed(name);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = game::SaveFormat::Write(tree);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(SaveWrite, large, "large")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveWrite, big60, "big60")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveWrite, belts, "belts")->Unit(benchmark::kMicrosecond);

void SaveRead(benchmark::State& state, const char* name) {
  const std::string bytes = game::SaveFormat::Write(TreeNamed(name));
  for (auto _ : state) {
    std::optional<game::SolarData> tree = game::SaveFormat::Read(bytes);
    if (!tree) state.SkipWithError("the system does not read back");
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(SaveRead, large, "large")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveRead, big60, "big60")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveRead, belts, "belts")->Unit(benchmark::kMicrosecond);

// A slot saved as the game saves it (FileData::Save: the new file read back before it may replace the old one, the
// old one read to see whether it must be kept aside, the atomic write flushed to disk), into a folder of its own.
void SlotSave(benchmark::State& state) {
  char folder[] = "/tmp/orbalune-bench-slot-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::Paths::SetRoot(folder);
  for (auto _ : state)
    if (!game::FileData::Save("Solar-00", LargeTree())) state.SkipWithError("the slot was not saved");
  engine::Paths::SetRoot({});
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(SlotSave)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration (nanoseconds) while printing as usual.
class Capture : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        ns[r.benchmark_name()] = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ns;
};

// The .NET peer's time per write and per read of each tree, in nanoseconds; false when Mono is not there.
struct PeerTimes {
  double write = 0, read = 0;
};
bool DotNetTimes(std::map<std::string, PeerTimes>& times) {
  char folder[] = "/tmp/orbalune-bench-XXXXXX";
  if (!::mkdtemp(folder)) return false;
  const fs::path source = fs::path(__FILE__).parent_path() / "../../tests/interop/SavePeer.cs";
  const std::string exe = std::string(folder) + "/Orbalune.exe";
  bool ok = peer::Run({"mcs", "-nologo", "-out:" + exe, "-r:System.Runtime.Serialization.dll", source.string()}) == 0;
  for (const char* tree : kTrees) {
    std::string out;
    ok = ok && peer::Run({"mono", exe, "bench", tree, "100"}, &out) == 0;
    std::istringstream lines(out);
    std::string key;
    double value = 0;
    PeerTimes& t = times[tree];
    while (lines >> key >> value) {
      if (key == "write_ns") t.write = value;
      if (key == "read_ns") t.read = value;
    }
    ok = ok && t.write > 0 && t.read > 0;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, PeerTimes> dotnet;
  if (!DotNetTimes(dotnet)) {
    std::printf("Mono's mcs and mono are needed for the comparison (tools/setup.sh installs them)\n");
    return 1;
  }
  std::printf("\nours against .NET BinaryFormatter (Mono) on the same trees, target at least %.0fx\n", kTarget);
  for (const char* tree : kTrees) {
    const std::string name(tree);
    const double ourWrite = reporter.ns["SaveWrite/" + name], ourRead = reporter.ns["SaveRead/" + name];
    if (ourWrite <= 0 || ourRead <= 0) continue; // filtered out
    const PeerTimes& peer = dotnet[name];
    std::printf("  %-6s %7zu bytes  write: ours %7.1f us, .NET %8.1f us, %5.1fx   read: ours %7.1f us, .NET %8.1f us, "
                "%5.1fx\n",
                tree, game::SaveFormat::Write(TreeNamed(name)).size(), ourWrite / 1e3, peer.write / 1e3,
                peer.write / ourWrite, ourRead / 1e3, peer.read / 1e3, peer.read / ourRead);
  }
  const double ourRead = reporter.ns["SaveRead/large"];
  const double slot = reporter.ns["SlotSave"];
  if (slot > 0)
    std::printf("  slot save to disk: %8.1f us, of which the read-back before replacing %4.1f%%\n", slot / 1e3,
                100.0 * ourRead / slot);
  benchmark::Shutdown();
  return 0;
}
