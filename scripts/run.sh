#!/usr/bin/env bash
# Installs what is missing, builds the configurator and its demo content, and starts it.
# Without a display it runs headless. Extra arguments go to the app (--frames N, --screenshot F ...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
# The build's progress goes to a log; on failure its end is shown.
build_log="build/run-build.log"
mkdir -p build
if ! bash scripts/build.sh release quorvel >"$build_log" 2>&1; then
  tail -n 40 "$build_log" >&2
  echo "build failed; the whole log is in $build_log" >&2
  exit 1
fi
args=("$@")
if [ -z "${DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/app/quorvel "${args[@]}"
