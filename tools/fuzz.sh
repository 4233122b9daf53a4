#!/usr/bin/env bash
# Fuzzes the save-file reader: builds tests/fuzz/save_fuzz.cpp with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), seeds it with the sample trees and runs it for a bounded time.
#   tools/fuzz.sh [SECONDS]     (60 by default; FUZZ_BUILD_DIR sets the work folder, build-fuzz by default)
# Exits non-zero when the fuzzer finds a crash; the input is left in the work folder as crash-*.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="$(command -v clang++-14 || command -v clang++)"
mkdir -p "$out/corpus"

sources=("$root"/nrbf/*.cpp "$root/game/core/SaveFormat.cpp" "$root/game/core/SolarData.cpp"
         "$root/game/core/FileData.cpp" "$root/game/core/SavedData.cpp" "$root/engine/platform/Log.cpp" "$root/engine/platform/Paths.cpp")
flags=(-std=c++20 -O1 -g -I"$root" -fsanitize=address,undefined -fno-sanitize-recover=undefined)

"$cxx" "${flags[@]}" -fsanitize=fuzzer "${sources[@]}" "$root/tests/fuzz/save_fuzz.cpp" -lfmt -o "$out/save_fuzz"
"$cxx" "${flags[@]}" -DSAVE_FUZZ_SEEDS "${sources[@]}" "$root/tests/fuzz/save_fuzz.cpp" -lfmt -o "$out/save_fuzz_seeds"
"$out/save_fuzz_seeds" "$out/corpus"

cd "$out"
./save_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus
