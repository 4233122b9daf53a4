#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and runs every test.
# Also builds the whole tree optimised (Release, warnings as errors: the optimiser finds warnings the debug build
# cannot), installs and packages it (tools/install-check.sh) and fuzzes the save-file reader. Each build keeps its
# own folder, so a second run compiles nothing that did not change. Rendered tests run under a virtual X server.
# CTest's summary is the last thing printed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-test"
jobs="${ORBALUNE_JOBS:-$(nproc)}"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBALUNE_SANITIZE=ON -DORBALUNE_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

# The optimised build: every library, executable, tool and benchmark (the tests run in the build above).
release="$root/build-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBALUNE_WERROR=ON -DORBALUNE_TESTS=OFF >/dev/null
cmake --build "$release" -j "$jobs"
# Installed as a player's machine gets it, and packaged: files, desktop entry, metadata, a quiet start from /.
bash "$root/tools/install-check.sh" "$release"

# Fuzz the parsers of outside data for a bounded time (clang's libFuzzer).
if [ -f "$root/tools/fuzz.sh" ]; then
  seconds="${ORBALUNE_FUZZ_SECONDS:-60}"
  rc=0
  FUZZ_BUILD_DIR="$build/fuzz" ORBALUNE_JOBS="$jobs" bash "$root/tools/fuzz.sh" "$seconds" >"$build/fuzz.log" 2>&1 || rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "fuzzing the save-file reader for ${seconds} s: no crash ($(grep -m1 'stat::number_of_executed_units' "$build/fuzz.log" | awk '{print $2}') inputs)"
  else
    tail -n 60 "$build/fuzz.log"
    if [ "$rc" -eq 3 ]; then
      echo "the fuzz build failed; its log is $build/fuzz.log" >&2
    else
      echo "fuzzing the save-file reader found a crash; the input is in $build/fuzz" >&2
    fi
    exit 1
  fi
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}"
# No sound device in test runs: the game stays silent and harmless.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$build"
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$jobs" "$@"
fi
exec ctest --output-on-failure -j "$jobs" "$@"
