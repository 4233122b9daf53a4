#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when they are missing.
# Idempotent and quiet: prints nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev
  nlohmann-json3-dev libcurl4-openssl-dev libturbojpeg0-dev libpng-dev
  libfreetype-dev fonts-wqy-microhei libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  clang libclang-rt-14-dev
  desktop-file-utils appstream
  xdg-user-dirs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
