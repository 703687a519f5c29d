#!/usr/bin/env bash
# Renders headless screenshots of placing and snapping products: the handle's gizmos around a
# selected gate (move and rotate tools), a frontage of a fence section, a gate between its posts
# and a second fence section snapped into one straight line (the products of a project, and again
# from copies), and a railing run around a corner. Each is one scripted run of the app, built
# with the tool bar's commands (the move tool dragging the product being configured until it
# snaps, spawned copies that snap).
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
# The configurator: the 3D view without the workspace panels.
show Configurateur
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

# A project of three products: a fence section, a gate added beside it and dragged (move tool,
# snapping on) until its post takes the section's end post, then a second section added beside
# the gate and dragged against the gate's other post until it snaps; the project is saved.
cat >"$work/frontage.txt" <<SCRIPT
# The configurator: the 3D view without the workspace panels.
show Configurateur
project-new Facade
product ClotureLames
wait-idle
frames 2
element-add PortailAjoureBarreaux
wait-idle
frames 2
snap on
tool move
drag 700 560 603 560 8
tool none
frames 2
log Snap: Sock[portail.LeftSnap]
log (PortailAjoureBarreaux onto ClotureLames)
element-add ClotureLames
wait-idle
frames 2
tool move
drag 1000 560 887 560 8
tool none
frames 2
log (ClotureLames onto PortailAjoureBarreaux)
snap off
screenshot $out/frontage.png
project-save
log saved: 3 elements
SCRIPT
run frontage

# The same frontage from copies: a copy of the fence section snaps to the one shown, a copy of
# the gate (shown next, moved out of the way) snaps to that copy, and the section shown last is
# dragged against the gate copy's free post until it snaps there.
cat >"$work/copies.txt" <<SCRIPT
# The configurator: the 3D view without the workspace panels.
show Configurateur
product ClotureLames
wait-idle
frames 2
snap on
spawn
tap 225 525
frames 2
log Spawned piece joined: Sock[Spawned-1.RightSnap]
product PortailAjoureBarreaux
wait-idle
frames 2
snap off
tool move
drag 400 400 1100 400 10
tool none
frames 2
spawn
tap 330 440
frames 2
log Spawned piece joined: Sock[Spawned-2.LeftSnap]
product ClotureLames
wait-idle
frames 2
snap on
tool move
drag 400 400 200 400 10
tool none
frames 2
log Snap: Sock[portail.LeftSnapP]
snap off
drag 640 300 440 300 6
wheel -6
frames 3
screenshot $out/frontage-copies.png
SCRIPT
run copies

# Two railing sections in a line; the one shown is turned a quarter round and stood on the
# corner post by hand (snapping keeps runs straight), then a copy of it snaps to its free end.
cat >"$work/railing.txt" <<SCRIPT
# The configurator: the 3D view without the workspace panels.
show Configurateur
product GardeCorpsBarreaux
wait-idle
frames 2
tap 640 140
wheel -6
frames 2
spawn
tap 300 415
frames 2
log Spawned piece joined: Sock[Spawned-1.RightSnap]
tool rotate
drag 420 457 100 457 10
tool move
drag 440 520 306 520 6
tool depth
drag 440 440 440 424 6
tool none
frames 2
spawn
tap 300 452
frames 2
log Spawned piece joined: Sock[Spawned-2.LeftSnap]
drag 440 300 500 300 6
tap 640 140
wheel -3
frames 3
screenshot $out/railing-corner.png
SCRIPT
run railing

echo "snap-shots: socket pairs joined"
grep -hE "Spawned piece joined|Snap: " "$out"/frontage.log "$out"/copies.log "$out"/railing.log |
  sed -E 's/^\[I\] /  /; s/: outDirection=\([^)]*\), isConnected=(True|False)[]]//g'
echo "snap-shots: $(ls "$out"/*.png | wc -l) screenshots in $out"
