// Writing and reading a large solar system (12 orbits of 6 bodies with rings, moons and zones) in the save format,
// against .NET's own BinaryFormatter (Mono) doing the same work on the same tree, printed as ratios. Target: ours at
// least 20 times faster both ways. The .NET side is the interop peer (tests/interop/SavePeer.cs), compiled with mcs
// into a temporary folder and timed by itself over many iterations.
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

const game::SolarData& LargeTree() {
  static const game::SolarData tree = sample::Tree("large");
  return tree;
}

void SaveWrite(benchmark::State& state) {
  const game::SolarData& tree = LargeTree();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = game::SaveFormat::Write(tree);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(SaveWrite)->Unit(benchmark::kMicrosecond);

void SaveRead(benchmark::State& state) {
  const std::string bytes = game::SaveFormat::Write(LargeTree());
  for (auto _ : state) {
    std::optional<game::SolarData> tree = game::SaveFormat::Read(bytes);
    if (!tree) state.SkipWithError("the large system does not read back");
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(SaveRead)->Unit(benchmark::kMicrosecond);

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

// The .NET peer's time per write and per read of the same tree, in nanoseconds; false when Mono is not there.
bool DotNetTimes(double& write, double& read) {
  char folder[] = "/tmp/orbalune-bench-XXXXXX";
  if (!::mkdtemp(folder)) return false;
  const fs::path source = fs::path(__FILE__).parent_path() / "../../tests/interop/SavePeer.cs";
  const std::string exe = std::string(folder) + "/Orbalune.exe";
  bool ok = peer::Run({"mcs", "-nologo", "-out:" + exe, "-r:System.Runtime.Serialization.dll", source.string()}) == 0;
  std::string out;
  ok = ok && peer::Run({"mono", exe, "bench", "large", "100"}, &out) == 0;
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (!ok) return false;
  std::istringstream lines(out);
  std::string key;
  double value = 0;
  write = read = 0;
  while (lines >> key >> value) {
    if (key == "write_ns") write = value;
    if (key == "read_ns") read = value;
  }
  return write > 0 && read > 0;
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double dotnetWrite = 0, dotnetRead = 0;
  if (!DotNetTimes(dotnetWrite, dotnetRead)) {
    std::printf("Mono's mcs and mono are needed for the comparison (tools/setup.sh installs them)\n");
    return 1;
  }
  const double ourWrite = reporter.ns["SaveWrite"], ourRead = reporter.ns["SaveRead"];
  std::printf("\nlarge system, %zu bytes: ours against .NET BinaryFormatter (Mono), target at least 20x\n",
              game::SaveFormat::Write(LargeTree()).size());
  std::printf("  write: ours %8.1f us, .NET %9.1f us, %5.1fx faster\n", ourWrite / 1e3, dotnetWrite / 1e3,
              dotnetWrite / ourWrite);
  std::printf("  read:  ours %8.1f us, .NET %9.1f us, %5.1fx faster\n", ourRead / 1e3, dotnetRead / 1e3,
              dotnetRead / ourRead);
  const double slot = reporter.ns["SlotSave"];
  if (slot > 0)
    std::printf("  slot save to disk: %8.1f us, of which the read-back before replacing %4.1f%%\n", slot / 1e3,
                100.0 * ourRead / slot);
  benchmark::Shutdown();
  return 0;
}
