#!/usr/bin/env bash
# Builds the browser build into build-web/site: the libraries from Debian's sources once (tools/web/deps.sh), then
# the game with emscripten (cmake --preset web). A second run builds only what changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${ORBALUNE_JOBS:-$(nproc)}"
bash "$root/tools/setup.sh" --web
. "$root/tools/web/emenv.sh"
ORBALUNE_JOBS="$jobs" bash "$root/tools/web/deps.sh" "$root/build-web"
(cd "$root" && cmake --preset web >/dev/null)
cmake --build "$root/build-web" -j "$jobs"
