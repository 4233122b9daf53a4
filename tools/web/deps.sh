#!/usr/bin/env bash
# The browser build's C and C++ libraries, built as static WebAssembly libraries from Debian's source packages into
# a prefix under the build folder: SDL2 (with its browser backends), SDL2_mixer, Bullet, FreeType, libpng, zlib and
# libjpeg-turbo with TurboJPEG; the header-only ones (GLM, nlohmann/json, fmt, CLI11) are linked in from Debian's
# -dev packages. Each library is rebuilt only when its source package's version changes (a stamp per library
# holds the .dsc it was built from), so a second run costs a few apt look-ups.
# Needs tools/setup.sh --web (emscripten, dpkg-dev, the deb-src entry).
# Usage: tools/web/deps.sh BUILD_DIR   (the prefix is BUILD_DIR/deps/prefix)
set -euo pipefail
build="${1:?usage: deps.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/emenv.sh"
root="$build/deps"
src="$root/src"
work="$root/build"
prefix="$root/prefix"
jobs="${ORBALUNE_JOBS:-$(nproc)}"
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib" "$prefix/.stamps"

# name:source package
libraries=(zlib:zlib libpng:libpng1.6 freetype:freetype jpeg:libjpeg-turbo bullet:bullet sdl2:libsdl2
           sdl2mixer:libsdl2-mixer)

dsc_of() { # the .dsc that apt-get source would fetch now
  apt-get source --print-uris -qq "$1" 2>/dev/null | awk '/\.dsc/ {print $2; exit}'
}
fresh() { # true when the library's stamp names the source package apt offers now
  [ -f "$prefix/.stamps/$1" ] && [ "$(cat "$prefix/.stamps/$1")" = "$2" ]
}
fetch() { # unpacks the source package into src/NAME/<its folder>; prints that folder
  local name=$1 package=$2
  rm -rf "${src:?}/$name"
  mkdir -p "$src/$name"
  (cd "$src/$name" && apt-get source -qq "$package" >"$src/$name.log" 2>&1) || {
    echo "web deps: apt-get source $package failed (is the deb-src entry there? tools/setup.sh --web adds it):" >&2
    tail -n 5 "$src/$name.log" >&2
    return 1
  }
  find "$src/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

flags="-O2"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
        # emcmake's own emulator passes a flag today's Node refuses, which fails every configure check that runs
        # a program (sizeof(size_t) came out as 9).
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch")
cmake_build() { # NAME SOURCE_DIR [CMAKE ARGS...]: configure, build and install one library into the prefix
  local name=$1 dir=$2
  shift 2
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$dir" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.configure.log" 2>&1 &&
    cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 &&
    cmake --install "$work/$name" >"$work/$name.install.log" 2>&1
}

build_one() { # NAME SOURCE_DIR
  local name=$1 dir=$2
  case $name in
    zlib) # Debian's tarball drops win32/, which zlib's CMake names; fifteen C files are built directly.
      rm -rf "${work:?}/zlib" && mkdir -p "$work/zlib" && (
        cd "$work/zlib" && cp "$dir/zconf.h.in" zconf.h
        for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
                 uncompr zutil; do
          emcc $flags -I. -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/$f.c" -o "$f.o"
        done
        emar rcs "$prefix/lib/libz.a" ./*.o
        cp "$dir/zlib.h" zconf.h "$prefix/include/"
      ) >"$work/zlib.build.log" 2>&1 ;;
    libpng)
      cmake_build libpng "$dir" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    freetype)
      # against the prefix's zlib: without one FreeType compiles its own copy in, whose symbols clash with it
      cmake_build freetype "$dir" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    jpeg)
      cmake_build jpeg "$dir" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
        -DWITH_JAVA=OFF ;;
    bullet)
      cmake_build bullet "$dir" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
        -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF \
        -DUSE_DOUBLE_PRECISION=OFF ;;
    sdl2) # single-threaded, as the page is: it must serve from any static host
      cmake_build sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF ;;
    sdl2mixer) # the game synthesises its sounds: raw samples only, no codecs
      cmake_build sdl2mixer "$dir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" ;;
  esac || {
    echo "web deps: building $name failed; its logs are $work/$name.*.log" >&2
    tail -n 20 "$work/$name".*.log >&2 || true
    return 1
  }
}

# Header-only libraries, straight from Debian's -dev packages (their headers are the same on every target).
for d in glm nlohmann fmt CLI; do
  [ -d "/usr/include/$d" ] || { echo "web deps: /usr/include/$d is missing (tools/setup.sh installs it)" >&2; exit 1; }
  ln -sfn "/usr/include/$d" "$prefix/include/$d"
done

# A library's stamp is its .dsc and the recipe that built it (this script's build steps), so a changed recipe
# rebuilds too.
recipe="$(declare -f build_one cmake_build | sha256sum | cut -c1-12)"

# Which libraries are stale, in dependency order; a rebuilt library rebuilds what links it in (SDL2 -> SDL2_mixer).
declare -A dsc=() stale=()
for entry in "${libraries[@]}"; do
  name=${entry%%:*} package=${entry#*:}
  dsc[$name]="$(dsc_of "$package")"
  if [ -z "${dsc[$name]}" ]; then
    echo "web deps: apt offers no source of $package (tools/setup.sh --web adds the deb-src entry)" >&2
    exit 1
  fi
  fresh "$name" "${dsc[$name]} $recipe" || stale[$name]=1
done
[ -n "${stale[zlib]:-}" ] && stale[libpng]=1 && stale[freetype]=1
[ -n "${stale[sdl2]:-}" ] && stale[sdl2mixer]=1
[ ${#stale[@]} -eq 0 ] && exit 0

start=$(date +%s)
echo "web deps: building ${!stale[*]} into $prefix"
run() { # NAME...: fetch and build in turn, stamping each
  for name in "$@"; do
    [ -n "${stale[$name]:-}" ] || continue
    local package dir
    for entry in "${libraries[@]}"; do [ "${entry%%:*}" = "$name" ] && package=${entry#*:}; done
    rm -f "$prefix/.stamps/$name"
    dir="$(fetch "$name" "$package")" || return 1
    build_one "$name" "$dir" || return 1
    echo "${dsc[$name]} $recipe" >"$prefix/.stamps/$name"
  done
}
# SDL2's configure is most of the time and runs one check at a time: the rest build beside it.
run sdl2 sdl2mixer &
sdl=$!
rc=0
run zlib libpng freetype jpeg bullet || rc=1
wait $sdl || rc=1
[ $rc -eq 0 ] || exit 1
echo "web deps: built in $(($(date +%s) - start)) s"
