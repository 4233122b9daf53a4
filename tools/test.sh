#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and runs every test.
# Also builds the whole tree optimised (Release, warnings as errors: the optimiser finds warnings the debug build
# cannot), installs and packages it (tools/install-check.sh) and fuzzes every parser of outside data. Each build
# keeps its own folder, so a second run compiles nothing that did not change. Rendered tests run under a virtual X
# server. The browser build is built too and its page tested in headless Chromium (tests/web). CTest's summary is the
# last thing printed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-test"
jobs="${ORBALUNE_JOBS:-$(nproc)}"
bash "$root/tools/setup.sh" --web
# The browser tests' driver (playwright-core, from the lock file), before configuring: the shader check needs it.
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBALUNE_SANITIZE=ON -DORBALUNE_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

# The optimised build: every library, executable, tool and benchmark (the tests run in the build above).
release="$root/build-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBALUNE_WERROR=ON -DORBALUNE_TESTS=OFF >/dev/null
cmake --build "$release" -j "$jobs"
# Installed as a player's machine gets it, and packaged: files, desktop entry, metadata, a quiet start from /.
bash "$root/tools/install-check.sh" "$release"

# The browser build (its libraries built once from Debian's sources) and its tests in headless Chromium.
ORBALUNE_JOBS="$jobs" bash "$root/tools/web/build.sh"
node --test --test-concurrency=1 "$root"/tests/web/*.test.mjs

# Fuzz the parsers of outside data for a bounded time (clang's libFuzzer), each target in turn.
if [ -f "$root/tools/fuzz.sh" ]; then
  seconds="${ORBALUNE_FUZZ_SECONDS:-60}"
  rc=0
  FUZZ_BUILD_DIR="$build/fuzz" ORBALUNE_JOBS="$jobs" bash "$root/tools/fuzz.sh" "$seconds" >"$build/fuzz.log" 2>&1 || rc=$?
  if [ "$rc" -eq 0 ]; then
    # "fuzz summary: save N settings N ..." -> "save N, settings N, ..."
    counts="$(grep -m1 '^fuzz summary:' "$build/fuzz.log" | sed -e 's/^fuzz summary: *//' \
      | awk '{for (i = 1; i < NF; i += 2) printf "%s%s %s", (i > 1 ? ", " : ""), $i, $(i + 1)}')"
    echo "fuzzing the parsers of outside data for ${seconds} s: no crash (inputs run: ${counts})"
  else
    tail -n 60 "$build/fuzz.log"
    if [ "$rc" -eq 3 ]; then
      echo "the fuzz build failed; its log is $build/fuzz.log" >&2
    else
      echo "fuzzing found a crash (the target is named above); the input is in $build/fuzz" >&2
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
