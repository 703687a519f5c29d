#!/usr/bin/env bash
# Installs what is missing, builds the configurator and its demo content, and starts it.
# Without a display it runs headless. Extra arguments go to the app (--frames N, --screenshot F ...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
args=("$@")
if [ -z "${DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/app/quorvel "${args[@]}"
