#!/usr/bin/env bash
# Builds the browser build and serves it on http://127.0.0.1:8080/ (PORT=N for another port); Ctrl+C stops it.
# The folder it serves, build-web/site, is the whole game: put it on any static host.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/web/build.sh"
exec python3 "$root/tools/web/serve.py" "$root/build-web/site" "${PORT:-8080}"
