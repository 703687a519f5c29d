#!/usr/bin/env bash
# Checks that the library graph follows the includes, installs what is missing, builds, and runs
# every test: the release build, the browser build's smoke test in headless Chromium, then the
# same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets and benchmarks briefly. Exits non-zero when
# anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

echo "== the library graph follows the includes"
bash scripts/check-includes.sh

bash scripts/setup.sh --web
# The set-up installs the software rasteriser: GL tests fail here rather than skip.
export QUORVEL_REQUIRE_GL=1

echo "== release build and tests"
bash scripts/build.sh release
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== the README's run command, headless, with a screenshot"
smoke="$(mktemp -d)"
env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/run.sh --frames 3 --size 320x180 \
  --data-dir "$smoke/data" --screenshot "$smoke/shot.png"
[ -s "$smoke/shot.png" ] || { echo "the run command wrote no screenshot"; exit 1; }
rm -rf "$smoke"

echo "== browser build and its smoke test in headless Chromium"
bash scripts/build.sh web
python3 tests/web/web_smoke_test.py build/web/app

echo "== sanitizer build and tests"
bash scripts/build.sh asan
# Test folders that start the OpenGL driver run apart, without leak detection: the driver
# (Mesa, built without frame pointers) loses a few allocations per process that can only be told
# apart from ours with slow unwinding, which makes its software rasteriser too slow to test with.
# Memory errors and undefined behaviour still fail these tests.
gl_labels='^(platform_render|platform_ui|app|thumbnails|materials)$'
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE "$gl_labels"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -L "$gl_labels"

echo "== fuzz targets (short runs)"
bash scripts/build.sh fuzz fuzz_targets
bash scripts/run-fuzz.sh build/fuzz 20

echo "== benchmarks (short runs)"
bash scripts/run-bench.sh build/release 0.05
