#!/usr/bin/env bash
# Installs every Debian package the project builds, runs and tests with. Idempotent: when every
# package is already there it changes nothing and asks no registry.
# Usage: scripts/setup.sh [--web]   (--web adds the browser build's toolchain and test browser)
set -euo pipefail
web=0
for argument in "$@"; do
  case "$argument" in
    --web) web=1 ;;
    *) echo "setup: unknown option $argument" >&2; exit 2 ;;
  esac
done

# Only what the build, the tests, the run command, the fuzz targets and the benchmarks use:
# - clang and libclang-rt-14-dev build the fuzz targets (libFuzzer); lld and ccache speed builds up;
# - libegl-dev gives the EGL headers and egl.pc; epoxy loads the GL entry points at run time;
#   libegl-mesa0 and libgl1-mesa-dri are the EGL vendor library and the software rasteriser that
#   headless rendering (and the GL tests) run on, named here rather than left to other packages;
# - openssl runs the local TLS server of the fetcher's certificate tests;
# - locales gives localedef, which makes the French locale below;
# - libopencv-dev is the image-target tracker's base (src/platform/tracking, tools/dataset);
# - python3 runs the tracker scoring script of the shared test data (tests/platform/tracking);
# - libfast-float-dev parses floats in platform/compat, for the desktop and the browser alike.
# - libpng-dev and libjpeg62-turbo-dev are the desktop's image coders (the browser build keeps stb).
# - xvfb is the virtual X server the real-window test of the app runs in (tests/app); xvfb-run
#   needs xauth for the server's cookie.
PACKAGES=(
  build-essential cmake ninja-build ccache lld clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev
  nlohmann-json3-dev libpugixml-dev libzip-dev libcurl4-openssl-dev openssl ca-certificates
  libsdl2-dev libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libtinygltf-dev libfreetype-dev fonts-dejavu-core libpng-dev libjpeg62-turbo-dev
  locales
  libopencv-dev python3 libfast-float-dev
  xvfb xauth
)
# The browser build: emscripten compiles, chromium runs the smoke test headless; header-only
# libraries come from the -dev packages above; dpkg-dev (with xz-utils and bzip2 for the source
# archives) and tcl give apt-get source and the SQLite amalgamation step of scripts/web-deps.sh.
if [ "$web" -eq 1 ]; then
  PACKAGES+=(emscripten chromium dpkg-dev xz-utils bzip2 tcl)
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  echo "setup: done"
fi

# The browser build compiles its C libraries from Debian's source packages: apt needs a deb-src
# entry with the same archives as the binary one.
if [ "$web" -eq 1 ] && [ ! -f /etc/apt/sources.list.d/quorvel-src.sources ] && [ ! -f /etc/apt/sources.list.d/quorvel-src.list ]; then
  echo "setup: adding the Debian source archives"
  binary_sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$binary_sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$binary_sources" | $SUDO tee /etc/apt/sources.list.d/quorvel-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/quorvel-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

# The tablets run in French: the tests check that numbers still read with a dot under a French
# system locale, which must therefore exist.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  echo "setup: generating the fr_FR.UTF-8 locale"
  $SUDO localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
