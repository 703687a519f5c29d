#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh [release|debug|asan|fuzz|web] [targets...]
# The web kind builds the browser page with emscripten into build/web (the desktop release tree
# makes its shipped assets, scripts/web-deps.sh its libraries).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
shift || true
jobs="$(nproc)"

case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)   args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  asan)    args=(-DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF) ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=Debug -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF
                 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  web)     args=() ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac

if [ "$kind" = web ]; then
  export NODE_PATH=/usr/share/nodejs
  prefix="$(bash "$root/scripts/web-deps.sh" | tail -n 1)"
  "$0" release demo_assets
  args=(-DCMAKE_BUILD_TYPE=Release -DQUORVEL_WEB_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DQUORVEL_WEB_ASSETS="$root/build/release/app/assets"
        -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch")
  build="$root/build/web"
  if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >/dev/null
  fi
  cmake --build "$build" -j "$jobs" --target "${@:-quorvel}"
  exit 0
fi

build="$root/build/$kind"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
