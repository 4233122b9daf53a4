#!/usr/bin/env bash
# Fuzzes every parser of outside data: keeps a clang build (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# of the fuzz targets and the libraries they link (tests/fuzz/CMakeLists.txt, ORBALUNE_FUZZ=ON), brings it up to date
# (nothing is compiled when nothing changed), seeds each target and runs them one after another within a bounded
# time: the save-file reader gets a third of it, the settings file, the preference file, the JSON of
# orbalune-save write, replay scripts, the promotion's files and the pictures (photos, downloads) share the rest.
#   tools/fuzz.sh [SECONDS]     (60 in all by default; FUZZ_BUILD_DIR sets the build folder, build-fuzz by default)
# Prints one line per target ("fuzz TARGET: N inputs in S s, no crash") and last "fuzz summary: TARGET N ...".
# Exits 3 when the fuzz build fails, and another non-zero code when a target finds a crash; the input is left in
# the build folder as crash-* and the target is named.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${ORBALUNE_JOBS:-$(nproc)}"
cxx="$(command -v clang++-14 || command -v clang++)"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DORBALUNE_FUZZ=ON -DORBALUNE_TESTS=OFF \
  -DORBALUNE_BENCH=OFF -DORBALUNE_RENDER=OFF >/dev/null || exit 3
cmake --build "$out" -j "$jobs" --target fuzz_targets || exit 3

# Seeds: the sample trees as save files and as JSON, the shipped settings, a preference file as the game writes it,
# the replay scripts of the tests.
corpus="$out/corpus"
mkdir -p "$corpus/save" "$corpus/json" "$corpus/settings" "$corpus/prefs" "$corpus/script" "$corpus/promotion" \
  "$corpus/picture"
"$out/tests/fuzz/picture_fuzz_seeds" "$corpus/picture"
"$out/tests/fuzz/save_fuzz_seeds" "$corpus/save" "$corpus/json"
cp "$root/assets/settings/defaults.json" "$corpus/settings/defaults.json"
printf '{"links": {"privacyPolicy": "https://example.org"}, "ads": {"ratio": 0.5}, "libraryName": "Kelvane"}\n' \
  >"$corpus/settings/user.json"
printf '{\n  "FileIndex": 3,\n  "GameLanguage": 1,\n  "NumberOfGP": 12000,\n  "NumberOfGP-check": 81234,\n  "Ratio": 0.5,\n  "SpecialTime-0": "2026"\n}\n' \
  >"$corpus/prefs/prefs.json"
printf '{\n  // a hand edit\n  "FileIndex": 3, "Ratio": NaN,\n  "NumberOfGP": 12000\n}\ntrailing\n' >"$corpus/prefs/edited.json"
cp "$root"/tests/render/scripts/*.txt "$corpus/script/"
printf 'wait 2s\ntap 10 20\ntap ui -5.5 3\ndrag 1 2 3 4 0.5\nclick "UI Root/Menu/Start"\nkey Escape\nkeydown A\nkeyup A\nwheel -2\nwait 30f\nscreenshot a.png\nquit\n' \
  >"$corpus/script/all.txt"

# The promotion's files: a first byte of 1 for a control file, 0 for a catalogue.
printf '\001{"promote": "cometRun", "renew": ["a"], "remove": ["b", "c"]}' >"$corpus/promotion/control.json"
{ printf '\000'; cat "$root/assets/settings/promotion.json"; } >"$corpus/promotion/shipped.json"
printf '\000{"titles": [{"key": "cometRun", "image": "comet_large", "package": "com.example.comet", "en": "Comet"}], "special": {"com.x": "cometRun"}, "otherGames": [{"key": "cometRun", "package": "com.example.comet"}]}' \
  >"$corpus/promotion/catalogue.json"

# The time of each target: a third for the save reader, the rest shared.
save_seconds=$(( (seconds + 2) / 3 ))
other_seconds=$(( (seconds - save_seconds) / 6 ))
[ "$other_seconds" -ge 1 ] || other_seconds=1
cd "$out"
summary=""
run() {
  local name="$1" target="$2" time="$3" maxlen="$4"
  local log="$out/fuzz-$name.log"
  if ! "./tests/fuzz/$target" -max_total_time="$time" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $name: a crash; the input is in $out (crash-*), the log is $log" >&2
    exit 1
  fi
  local runs
  runs="$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')"
  echo "fuzz $name: ${runs:-0} inputs in $time s, no crash"
  summary="$summary $name ${runs:-0}"
}
run save save_fuzz "$save_seconds" 65536
run settings settings_fuzz "$other_seconds" 16384
run prefs prefs_fuzz "$other_seconds" 16384
run json json_fuzz "$other_seconds" 65536
run script script_fuzz "$other_seconds" 16384
run promotion promotion_fuzz "$other_seconds" 70000
run picture picture_fuzz "$other_seconds" 262144
echo "fuzz summary:$summary"
