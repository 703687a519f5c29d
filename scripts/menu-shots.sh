#!/usr/bin/env bash
# Configures the demo swing gate with a sheet infill (PortailLisse) through the configuration
# menu only, by taps on its buttons in a headless run, and writes screenshots of the menu at
# its levels and of the compatibility dialog: a colour, a form and the sheet of one zone are
# chosen, the menu goes back a level, then a wood colour that does not fit the form is chosen
# and the dialog corrects the form; last the interface switches to English. The run fails when a
# tap does not make its choice.
# Usage: scripts/menu-shots.sh [OUTPUT_FOLDER] (default build/menu-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/menu-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Screen points at 1280 x 720 (the panel's layout is in app/MenuPanel.h): the entries' grid has
# two columns at x 983 and 1176 and rows at y 160, 251, 341 ...; "Retour" is at (937, 83), the
# bottom bar's "Catalogue" at (400, 677), the dialog's two answers at (493, 420) and (787, 420),
# the language switch at (1226, 27).
cat >"$work/menu.txt" <<SCRIPT
product PortailLisse
wait-idle
show Configurateur
frames 3
screenshot $out/01-root.png
# Couleurs > Teintes RAL > Vert mousse RAL 6005
tap 1176 160
frames 3
screenshot $out/02-colours.png
tap 983 160
frames 3
screenshot $out/03-ral-colours.png
tap 983 251
wait-idle
log RegisterSelection coloris RAL6005
screenshot $out/04-colour-chosen.png
# Back to the root, then Formes > Concave
tap 937 83
frames 2
tap 937 83
frames 2
tap 983 160
frames 3
screenshot $out/05-forms.png
tap 1176 251
wait-idle
log RegisterSelection formes GA
# Back to the root, then Remplissage > Soubassement > Tôle pleine martelée
tap 937 83
frames 2
tap 983 251
frames 3
tap 983 160
frames 3
screenshot $out/06-sheets.png
tap 983 251
wait-idle
log RegisterSelection toles@Z#1 tal_martelee
screenshot $out/07-sheet-chosen.png
# Back a level: the zones again
tap 937 83
frames 3
screenshot $out/08-back-a-level.png
# Back to the root, Couleurs > Décors bois > Noyer: wood does not fit the concave form
tap 937 83
frames 2
tap 1176 160
frames 3
tap 983 251
frames 3
tap 1176 160
wait-idle
log RegisterSelection coloris bois_noyer
frames 2
screenshot $out/09-compatibility-dialog.png
tap 493 420
wait-idle
log RegisterSelection formes AA
screenshot $out/10-corrected.png
# The same level in English
tap 1226 27
frames 3
log Interface language: EN
screenshot $out/11-english.png
selections
SCRIPT
build/release/app/quorvel --size 1280x720 --data-dir "$work/data" --script "$work/menu.txt" >"$work/log.txt" 2>&1 ||
  { tail -n 40 "$work/log.txt" >&2; echo "menu-shots: the scripted run failed" >&2; exit 1; }
grep '^\[I\] Selection ' "$work/log.txt" || true
echo "menu-shots: screenshots in $out"
