#!/usr/bin/env bash
# Builds the game (release) and runs it. Extra arguments go to the game, e.g. tools/play.sh --lang zh-Hans
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBALUNE_TESTS=OFF -DORBALUNE_BENCH=OFF >/dev/null
cmake --build "$root/build" --target orbalune
exec "$root/build/app/orbalune" "$@"
