#!/usr/bin/env bash
# Holds every #include of the project's own headers to the layer order: a folder includes only itself and the
# layers below it. Prints each include that points up (file:line and both layers) and exits 1 when there is one.
#   tools/check-layers.sh [ROOT]      (the source tree; the folder above this script by default)
#
# The layers, lowest first; layers on one line may not include each other, but for model and bodies, which are
# one layer (the live model and the body generator call each other, as the game's rules do).
#   engine/  nrbf/            the engine layer and the save-file format
#   uikit/                    the UI kit, on the engine
#   game/core/  game/ui/  game/content/
#   game/services/  game/goals/   device services; the player's goals (table, record, tracker, toast, panel)
#   game/contact/             the pieces every scene uses: collision parts, gravity fields, the pool, effects
#   game/model/ + game/bodies/
#   game/generation/
#   game/editor/  game/arcade/
#   game/goals/watch/         watches the live system and the arcade visit for the goals
#   game/scenes/
#   render/                   draws an engine scene; knows nothing of the game
#   app/  tools/              the executables: may include anything
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

folders=()
for f in engine nrbf uikit game render app tools; do [ -d "$f" ] && folders+=("$f"); done
[ ${#folders[@]} -gt 0 ] || { echo "check-layers: no source folders under $root" >&2; exit 2; }
includes=$(find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"(engine|nrbf|uikit|game|render|app|tools)/' || true)

printf '%s\n' "$includes" | grep -v '^$' |
  awk -F: '
    function layer(path,   parts, n) {
      n = split(path, parts, "/")
      if (parts[1] == "game" && parts[2] == "goals" && n > 3) return "game/goals/" parts[3]
      if (parts[1] == "game") return (n > 2) ? "game/" parts[2] : "game/?"
      return parts[1]
    }
    BEGIN {
      split("engine:0 nrbf:0 uikit:1 game/core:2 game/ui:2 game/content:2 game/services:3 game/contact:4 " \
            "game/goals:3 game/model:5 game/bodies:5 game/generation:6 game/editor:7 game/arcade:7 game/goals/watch:8 " \
            "game/scenes:9 render:10 app:11 tools:11", pairs, " ")
      for (i in pairs) { split(pairs[i], kv, ":"); rank[kv[1]] = kv[2] }
      bad = 0
    }
    {
      file = $1; line = $2
      text = $0; sub(/^[^:]*:[^:]*:/, "", text)
      match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
      from = layer(file); to = layer(target)
      if (from == to) next
      if (!(from in rank)) { printf "%s:%s: %s is not a layer of the order (tools/check-layers.sh)\n", file, line, from; bad++; next }
      if (!(to in rank)) { printf "%s:%s: includes %s, which is not a layer of the order\n", file, line, target; bad++; next }
      if (rank[from] == 11) next
      if (from == "render" && to ~ /^game/) {
        printf "%s:%s: render includes %s: the renderer knows nothing of the game\n", file, line, target; bad++; next
      }
      same_layer = (from == "game/model" && to == "game/bodies") || (from == "game/bodies" && to == "game/model")
      if (same_layer) next
      if (rank[to] >= rank[from]) {
        printf "%s:%s: %s includes %s: %s is not below %s\n", file, line, from, target, to, from; bad++
      }
    }
    END {
      if (bad) { printf "%d include(s) against the layer order\n", bad; exit 1 }
    }'
