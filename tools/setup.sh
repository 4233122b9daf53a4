#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when they are missing.
# With --web also what the browser build needs: emscripten, Chromium for its tests, Node.js and npm (where the
# machine has none), fonttools for the web font, and a deb-src twin of the machine's apt entry, from which the
# browser build takes its libraries' sources (tools/web/deps.sh).
# Idempotent and quiet: prints nothing when everything is already there.
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev
  nlohmann-json3-dev libcurl4-openssl-dev libjpeg62-turbo-dev libpng-dev
  libfreetype-dev fonts-wqy-microhei libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  clang libclang-rt-14-dev
  desktop-file-utils appstream
  xdg-user-dirs
)
if [ "$web" -eq 1 ]; then
  packages+=(emscripten chromium dpkg-dev python3-fonttools)
  # Node.js may come from elsewhere than Debian; only a machine without one gets Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0

# The source twin of every binary entry of the machine's apt sources (deb822 files): same archive, same suites.
if [ "$web" -eq 1 ] && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" | $sudo tee "/etc/apt/sources.list.d/orbalune-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/orbalune-src.list >/dev/null
  fi
  $sudo apt-get update -qq >/dev/null
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
[ "$updated" -eq 1 ] || $sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
