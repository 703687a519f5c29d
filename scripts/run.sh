#!/usr/bin/env bash
# Installs what is missing, builds the configurator and its demo content, and starts it.
# Without a display it runs headless. Extra arguments go to the app (--frames N, --screenshot F ...).
# With --web it builds the browser version instead and serves it on 127.0.0.1 (port 8080, or
# QUORVEL_WEB_PORT) until interrupted; the app's flags then go in the page's query (?frames=N).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ "${1:-}" = "--web" ]; then
  bash scripts/setup.sh --web
  mkdir -p build
  if ! bash scripts/build.sh web >build/run-web-build.log 2>&1; then
    tail -n 40 build/run-web-build.log >&2
    echo "web build failed; the whole log is in build/run-web-build.log" >&2
    exit 1
  fi
  port="${QUORVEL_WEB_PORT:-8080}"
  echo "Quorvel in the browser: http://127.0.0.1:$port/index.html (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/app
fi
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
