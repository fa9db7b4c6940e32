#!/bin/sh
# Builds the libraries the web build links, once, into the build tree: SDL2, SDL2_image (its own
# SVG loader), SDL2_mixer (its own Ogg decoder), SDL2_ttf with freetype, libogg and libvorbis, all
# static, with Debian's emscripten, from Debian's source packages. emcc is never allowed to fetch
# its own ports.
#   tools/web_deps.sh BUILD_DIR      (installs into BUILD_DIR/deps/prefix; a stamp skips it next time)
set -e
out=$(realpath -m "${1:?usage: web_deps.sh BUILD_DIR}")/deps
prefix="$out/prefix"
[ -f "$prefix/.done" ] && [ -d "$out/emcache" ] && exit 0
mkdir -p "$prefix"
jobs=${BARNLARK_JOBS:-$(nproc)}

"$(dirname "$0")/deb_source.sh" "$out" libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype libogg libvorbis
src() { ls -d "$out/src/$1"-[0-9]*/ | head -n1; }

# One static library with emscripten's CMake toolchain, installed into the prefix.
lib() {
  name=$1 dir=$2
  shift 2
  [ -f "$out/.$name.built" ] && return 0
  emcmake cmake -S "$dir" -B "$out/build/$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$out/$name.log" 2>&1 ||
    { tail -n 40 "$out/$name.log"; exit 1; }
  cmake --build "$out/build/$name" -j "$jobs" >>"$out/$name.log" 2>&1 &&
    cmake --install "$out/build/$name" >>"$out/$name.log" 2>&1 || { tail -n 40 "$out/$name.log"; exit 1; }
  touch "$out/.$name.built"
}
# emcc's cache holds Debian's prebuilt C and C++ runtimes and is frozen, so emcc can never build or
# fetch anything into it. A tree of links to it gives this build a lock file of its own (no root needed).
export EM_CACHE="$out/emcache"
if [ ! -d "$EM_CACHE" ]; then
  cp -rs /usr/share/emscripten/cache "$EM_CACHE.tmp" && rm -f "$EM_CACHE.tmp/cache.lock" && mv "$EM_CACHE.tmp" "$EM_CACHE"
fi
# The JSON library is header-only; the web compile sees it through the prefix, not the host's /usr/include.
mkdir -p "$prefix/include"
[ -e "$prefix/include/nlohmann" ] || ln -s /usr/include/nlohmann "$prefix/include/nlohmann"

# libogg measures its integer types by reading the test program, which emcc writes as JavaScript
# beside the WebAssembly; give it the sizes of wasm32.
sizes=""
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  sizes="$sizes -DHAVE_${t%%:*}_SIZE=TRUE -D${t%%:*}_SIZE=${t#*:}"
done
# shellcheck disable=SC2086
lib ogg "$(src libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF $sizes
lib vorbis "$(src libvorbis)" -DBUILD_TESTING=OFF
lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
img_off=""
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do img_off="$img_off -DSDL2IMAGE_$f=OFF"; done
# shellcheck disable=SC2086
lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON $img_off
lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
touch "$prefix/.done"
