#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build with emscripten, from Debian's source
# packages, into build/web-deps/prefix. Emscripten's own ports would download their sources; the
# source packages come from the same archives as every other package (scripts/setup.sh --web adds
# their deb-src entry). The prefix is kept: a second run with the same source and compiler
# versions does nothing. Usage: scripts/web-deps.sh   (prints the prefix on its last line)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
sources="$deps/sources"
logs="$deps/logs"

# Source package name and the library it gives.
packages=(zlib libpng1.6 freetype libzip libsdl2 sqlite3 pugixml)

# The version apt-get source fetches: the highest the source index knows.
source_version() {
  local best="" version
  for version in $(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }'); do
    if [ -z "$best" ] || dpkg --compare-versions "$version" gt "$best"; then best="$version"; fi
  done
  echo "$best"
}

export NODE_PATH=/usr/share/nodejs
export EM_CACHE_QUIET=1
jobs="$(nproc)"
flags="-O2 -fexceptions"
# Emscripten's default emulator passes a flag that Node 20 rejects, so every configure-time run
# of a test program would fail with exit code 9 (libzip then measures off_t as 9 bytes).
emulator="/usr/bin/node;--no-experimental-fetch"

fetch() { # package -> prints the unpacked folder
  local package="$1" folder
  folder="$sources/$package"
  mkdir -p "$folder"
  # Their messages go to the log (stderr): stdout gives the folder.
  (cd "$folder" && apt-get source --download-only -qq "$package" >&2 \
     && dpkg-source --no-check -x ./*.dsc tree >&2) || return 1
  echo "$folder/tree"
}

cmake_build() { # source-folder build-folder cmake-args...
  local source="$1" build="$2"
  shift 2
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_zlib() {
  # The Debian tree lacks a file its CMake list names; its 15 sources compile directly.
  local tree
  tree="$(fetch zlib)"
  mkdir -p "$deps/zlib"
  (cd "$deps/zlib"
   for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
     emcc $flags -DHAVE_UNISTD_H -c "$tree/$file.c" -o "$file.o"
   done
   emar rcs "$prefix/lib/libz.a" ./*.o)
  cp "$tree/zlib.h" "$tree/zconf.h" "$prefix/include/"
}

build_libpng() {
  local tree
  tree="$(fetch libpng1.6)"
  cmake_build "$tree" "$deps/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
}

build_freetype() {
  local tree
  tree="$(fetch freetype)"
  cmake_build "$tree" "$deps/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_ROOT="$prefix"
}

build_libzip() {
  local tree
  tree="$(fetch libzip)"
  cmake_build "$tree" "$deps/libzip" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_ROOT="$prefix"
}

build_sdl2() {
  local tree
  tree="$(fetch libsdl2)"
  cmake_build "$tree" "$deps/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sqlite() {
  # The amalgamation (one sqlite3.c) is generated from the source tree by its makefile.
  local tree
  tree="$(fetch sqlite3)"
  mkdir -p "$deps/sqlite3"
  (cd "$deps/sqlite3" && "$tree/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null
   emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
   emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
   cp sqlite3.h sqlite3ext.h "$prefix/include/")
}

build_pugixml() {
  local tree
  tree="$(fetch pugixml)"
  cmake_build "$tree" "$deps/pugixml" -DPUGIXML_BUILD_TESTS=OFF
}

build_header_libraries() {
  # Header-only (or header-implemented) libraries come from their installed Debian packages;
  # stb and tinygltf get their implementations compiled here, as Debian's shared libraries do.
  cp -r /usr/include/nlohmann /usr/include/stb /usr/include/fast_float /usr/include/tiny_gltf.h "$prefix/include/"
  mkdir -p "$deps/headers"
  (cd "$deps/headers"
   printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_IMAGE_RESIZE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#include <stb/stb_image_write.h>\n#include <stb/stb_image_resize.h>\n' >stb.c
   emcc $flags -I"$prefix/include" -c stb.c -o stb.o
   emar rcs "$prefix/lib/libstb.a" stb.o
   printf '#define TINYGLTF_IMPLEMENTATION\n#define TINYGLTF_NO_INCLUDE_STB_IMAGE\n#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE\n#include <stb/stb_image.h>\n#include <stb/stb_image_write.h>\n#include <tiny_gltf.h>\n' >tinygltf.cpp
   em++ -std=c++20 $flags -I"$prefix/include" -c tinygltf.cpp -o tinygltf.o
   emar rcs "$prefix/lib/libtinygltf.a" tinygltf.o)
}

# One build step in a process of its own (the script again, with --step NAME), so that its first
# failing command stops it: a function called inside a condition would run on past failures.
if [ "${1:-}" = "--step" ]; then
  "build_$2"
  exit 0
fi

# The cache key: the compiler, every source version and the recipe below (count it up when a
# build step changes).
recipe=1
key="recipe=$recipe emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
for package in "${packages[@]}"; do
  version="$(source_version "$package")"
  if [ -z "$version" ]; then
    echo "web-deps: no source package $package (run scripts/setup.sh --web)" >&2
    exit 1
  fi
  key="$key $package=$version"
done
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then
  echo "$prefix"
  exit 0
fi

rm -rf "$prefix" "$sources" "$logs"
mkdir -p "$prefix/include" "$prefix/lib" "$sources" "$logs"

run() { # name: runs build_<name> with its output in a log; on failure shows the log's end
  local name="$1" started
  started=$SECONDS
  if ! bash "$0" --step "$name" >"$logs/$name.log" 2>&1; then
    echo "web-deps: $name failed; its log is $logs/$name.log" >&2
    tail -n 30 "$logs/$name.log" >&2
    return 1
  fi
  echo "web-deps: $name built in $((SECONDS - started)) s" >&2
}

# SDL2's and libzip's configure steps are long and serial: the three chains run side by side.
started=$SECONDS
( run zlib && run libpng && run freetype && run libzip ) & chain_zlib=$!
( run sdl2 ) & chain_sdl=$!
( run sqlite && run pugixml && run header_libraries ) & chain_rest=$!
status=0
wait $chain_zlib || status=1
wait $chain_sdl || status=1
wait $chain_rest || status=1
if [ $status -ne 0 ]; then
  exit 1
fi
# Only the prefix is kept: the sources and build trees take some 300 MB.
rm -rf "$sources" "$deps"/{zlib,libpng,freetype,libzip,sdl2,sqlite3,pugixml,headers}
echo "$key" >"$prefix/.built"
echo "web-deps: all built in $((SECONDS - started)) s" >&2
echo "$prefix"
