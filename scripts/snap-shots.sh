#!/usr/bin/env bash
# Renders headless screenshots of placing and snapping products: the handle's gizmos around a
# selected gate (move and rotate tools), a frontage of a fence section, a gate between its posts
# and a second fence section snapped into one straight line, and a railing run around a corner.
# Each is one scripted run of the app; the frontage and the railing are built with the tool bar's
# commands (spawning copies that snap, the move tool dragging the product shown until it snaps).
# The log of each run is kept beside the pictures; the socket pairs joined are printed.
# Usage: scripts/snap-shots.sh [OUTPUT_FOLDER] (default build/snap-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/snap-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # NAME: plays $work/NAME.txt, keeps its log
  local name="$1"
  build/release/app/quorvel --size 1280x720 --data-dir "$work/data-$name" --script "$work/$name.txt" >"$out/$name.log" 2>&1 ||
    { tail -n 40 "$out/$name.log" >&2; echo "snap-shots: the $name run failed" >&2; exit 1; }
}

cat >"$work/gizmos.txt" <<SCRIPT
product PortailAjoureBarreaux
wait-idle
frames 2
tool move
frames 2
screenshot $out/gizmos-move.png
tool rotate
frames 2
screenshot $out/gizmos-rotate.png
tool none
SCRIPT
run gizmos

# A fence section is shown and a copy of it snaps to its left; the gate shown next is moved out of
# the way, a copy of it snaps to the first section, and the fence section shown last is dragged
# against the gate copy's free post until it snaps there.
cat >"$work/frontage.txt" <<SCRIPT
product ClotureLames
wait-idle
frames 2
snap on
spawn
tap 300 560
frames 2
log Spawned piece joined: Sock[Spawned-1.RightSnap]
product PortailAjoureBarreaux
wait-idle
frames 2
snap off
tool move
drag 100 400 900 400 10
tool none
frames 2
spawn
tap 540 540
frames 2
log Spawned piece joined: Sock[Spawned-2.LeftSnap]
product ClotureLames
wait-idle
frames 2
snap on
tool move
drag 400 400 350 400 10
tool none
frames 2
log Snap: Sock[portail.LeftSnapP]
snap off
drag 640 300 440 300 6
wheel -6
frames 3
screenshot $out/frontage.png
SCRIPT
run frontage

# Two railing sections in a line; the one shown is turned a quarter round and stood on the
# corner post by hand (snapping keeps runs straight), then a copy of it snaps to its free end.
cat >"$work/railing.txt" <<SCRIPT
product GardeCorpsBarreaux
wait-idle
frames 2
tap 640 140
wheel -6
frames 2
spawn
tap 520 470
frames 2
log Spawned piece joined: Sock[Spawned-1.RightSnap]
tool rotate
drag 640 535 320 535 10
tool move
drag 640 600 520 600 6
tool depth
drag 640 480 640 600 6
tool none
frames 2
spawn
tap 600 560
frames 2
log Spawned piece joined: Sock[Spawned-2.LeftSnap]
drag 640 300 700 300 6
tap 640 140
wheel -3
frames 3
screenshot $out/railing-corner.png
SCRIPT
run railing

echo "snap-shots: socket pairs joined"
grep -hE "Spawned piece joined|Snap: " "$out"/frontage.log "$out"/railing.log | sed 's/^\[I\] /  /' | cut -c1-200
echo "snap-shots: $(ls "$out"/*.png | wc -l) screenshots in $out"
