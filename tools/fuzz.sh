#!/usr/bin/env bash
# Fuzzes the save-file reader: keeps a clang build (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) of the
# fuzz target and the libraries it links (tests/fuzz/CMakeLists.txt, ORBALUNE_FUZZ=ON), brings it up to date (nothing
# is compiled when nothing changed), seeds it with the sample trees and runs it for a bounded time.
#   tools/fuzz.sh [SECONDS]     (60 by default; FUZZ_BUILD_DIR sets the build folder, build-fuzz by default)
# Exits 3 when the fuzz build fails, and another non-zero code when the fuzzer finds a crash; the input is left in the
# build folder as crash-*.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${ORBALUNE_JOBS:-$(nproc)}"
cxx="$(command -v clang++-14 || command -v clang++)"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DORBALUNE_FUZZ=ON -DORBALUNE_TESTS=OFF \
  -DORBALUNE_BENCH=OFF -DORBALUNE_RENDER=OFF >/dev/null || exit 3
cmake --build "$out" -j "$jobs" --target save_fuzz save_fuzz_seeds || exit 3

mkdir -p "$out/corpus"
"$out/tests/fuzz/save_fuzz_seeds" "$out/corpus"
cd "$out"
./tests/fuzz/save_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus
