#!/usr/bin/env bash
# Installs a release build into a temporary prefix and checks what a player and a packager get: every file in its
# place, the desktop entry and the metadata valid, the manual naming every option, the installed game starting
# quietly from an unrelated folder with a fresh data folder (and drawing its title), orbalune-save working from
# there, and the Debian package built, listed, unpacked and run. Prints one summary line; fails on the first fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-release}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

id="$(sed -n 's/^ORBALUNE_APP_ID:STRING=//p' "$build/CMakeCache.txt")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$id" ] && [ -n "$version" ] || fail "$build is not a configured build folder"

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
prefix="$tmp/usr"
for f in bin/orbalune bin/orbalune-save share/orbalune/settings/defaults.json share/orbalune/i18n/strings.json \
  share/orbalune/screenshots/title.png "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/man/man6/orbalune.6 share/man/man6/orbalune-save.6; do
  [ -s "$prefix/$f" ] || fail "$f is missing from the installed tree"
done
icons=0
for size in 16 22 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || fail "the ${size}x${size} icon is missing"
  # The PNG header's width (bytes 16-19) must be the size the folder promises.
  width=$((16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')))
  [ "$width" -eq "$size" ] || fail "the ${size}x${size} icon is $width pixels wide"
  icons=$((icons + 1))
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; fail "the AppStream metadata does not validate"; }

exe="$prefix/bin/orbalune"
[ "$("$exe" --version)" = "orbalune $version" ] || fail "--version does not print orbalune $version"
# Every option of --help is in the manual, and every option of the manual in --help.
"$exe" --help | grep -o -- '--[a-z][a-z-]*' | sort -u >"$tmp/help.flags"
sed 's/\\-/-/g' "$prefix/share/man/man6/orbalune.6" | grep -o -- '--[a-z][a-z-]*' | sort -u >"$tmp/man.flags"
diff "$tmp/help.flags" "$tmp/man.flags" >&2 || fail "the manual and --help name different options (< help, > manual)"
# A wrong flag: one line naming it, exit status 2.
rc=0
"$exe" --no-such-flag >"$tmp/out" 2>"$tmp/err" || rc=$?
[ "$rc" -eq 2 ] || fail "a wrong flag exits with $rc, not 2"
[ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q -- '--no-such-flag' "$tmp/err" || fail "a wrong flag does not give one line naming it"

# The installed game from /, a fresh data folder, the machine's own sound (none on a build machine): nothing in its
# log above info, and nothing printed by the libraries under it.
quiet_run() { # exe data-folder log [extra flags]
  local bin="$1" data="$2" log="$3"
  shift 3
  (cd / && env -u ORBALUNE_ASSETS_DIR -u SDL_AUDIODRIVER "$bin" --data-dir "$data" "$@" 2>"$log") ||
    { cat "$log" >&2; fail "$bin $* failed"; }
  if grep -v '^\[info\]' "$log" >&2; then fail "$bin $* logged above info (lines above)"; fi
}
quiet_run "$exe" "$tmp/data" "$tmp/headless.log" --headless --frames 60
# Drawn, on SDL's offscreen display (no window system needed).
SDL_VIDEODRIVER=offscreen quiet_run "$exe" "$tmp/data-drawn" "$tmp/drawn.log" --frames 30 --window 640x360 \
  --screenshot "$tmp/title.png"
[ -s "$tmp/title.png" ] || fail "the installed game drew no title"
(cd / && "$prefix/bin/orbalune-save" new "$tmp/Solar-00.bytes" >/dev/null) || fail "orbalune-save new failed"
(cd / && "$prefix/bin/orbalune-save" info "$tmp/Solar-00.bytes" >/dev/null) || fail "orbalune-save cannot read its slot"

# The Debian package: built, its contents listed, unpacked and run.
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$tmp"/pkg/*.deb)"
dpkg-deb -c "$deb" >"$tmp/contents"
for f in ./usr/bin/orbalune ./usr/bin/orbalune-save ./usr/share/orbalune/settings/defaults.json \
  "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"; do
  grep -q " $f\$" "$tmp/contents" || fail "the package holds no $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in *libsdl2*) ;; *) fail "the package's dependencies name no SDL2 ($depends)" ;; esac
dpkg-deb -x "$deb" "$tmp/root"
quiet_run "$tmp/root/usr/bin/orbalune" "$tmp/data-deb" "$tmp/deb.log" --headless --frames 60

echo "install check: $(find "$prefix" -type f | wc -l) files installed, $icons icons, desktop entry and metadata" \
  "valid, quiet start from /; $(basename "$deb"): $(wc -l <"$tmp/contents") entries, depends on $depends"
