#!/usr/bin/env bash
# Renders headless screenshots of every screen and dialog, at 1280x720 and at a tablet's
# 1920x1200: Accueil (empty, with the new project's name asked, with a project card and its
# actions), Projet (empty, with a product picked, the photo tools on, the capture preview),
# Catalogue (its first and its last product type, the colour swatches), Configurateur (the menu's first level, a
# colour level with its path and a "soon" entry, the forms, the compatibility question, opened by
# "Modifier"), Réalité augmentée, the confirmation, the message and the error dialogs, the quit
# question, the progress band, and Accueil, Projet and Configurateur in English. One scripted run
# per size walks the screens as a user does, through tap-text, and runs the layout check on each
# picture (a control under 48 units, a caption cut off, too small or low in contrast, controls over
# each other fail the run). Réalité augmentée is shown without a camera (its message) and, when the
# shared test video is there, on that video with the gate on the print (realite-augmentee-camera),
# and on a shipped target page, listed by its title (realite-augmentee-page).
# Usage: scripts/screen-shots.sh [OUTPUT_FOLDER] (default build/screen-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/screen-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in 1280x720 1920x1200; do
  data="$work/data-$size"
  script="$work/shots-$size.txt"
  shot() { printf 'frames 2\nscreenshot %s/%s-%s.png\nlayout-check\n' "$out" "$size" "$1" >>"$script"; }
  : >"$script"
  printf 'frames 1\nscreenshot %s/%s-progress.png\n' "$out" "$size" >>"$script"
  printf 'wait-idle\n' >>"$script"; shot accueil-vide
  printf 'tap-text Nouveau projet\ntype Maison Durand\n' >>"$script"; shot nouveau-projet
  printf 'tap-text Créer\nwait-idle\n' >>"$script"; shot projet
  printf 'tap-text Photo\n' >>"$script"; shot projet-photo
  printf 'tap-text Terminer\ntap-text Capture\nframes 10\n' >>"$script"; shot capture
  printf 'tap-text Annuler\nframes 2\ntap-text Catalogue\n' >>"$script"; shot catalogue
  printf 'tap-text Volets\n' >>"$script"; shot catalogue-volets
  printf 'tap-text Coloris\n' >>"$script"; shot catalogue-coloris
  printf 'tap-text Portails battants\ntap-text Portail battant Lisse\nwait-idle\n' >>"$script"; shot configurateur
  printf 'tap-text Couleurs\nframes 3\ntap-text Teintes RAL\nframes 3\n' >>"$script"; shot configurateur-couleurs
  printf 'tap-text ‹ Retour\nframes 2\ntap-text ‹ Retour\nframes 2\ntap-text Formes\nframes 3\n' >>"$script"; shot configurateur-formes
  # A wood colour after a form its line does not offer: the compatibility question.
  printf "tap-text Concave (l'arc vers le bas)\\nframes 3\\nwait-idle\\ntap-text ‹ Retour\\nframes 2\\ntap-text ‹ Retour\\nframes 2\\n" >>"$script"
  printf 'tap-text Couleurs\nframes 3\ntap-text Décors bois\nframes 3\ntap-text Noyer\nframes 3\nwait-idle\n' >>"$script"; shot compatibilite
  printf 'tap-text Corriger automatiquement\nframes 3\nwait-idle\ntap-text ‹ Retour\nframes 2\ntap-text ‹ Retour\nframes 2\n' >>"$script"
  printf 'tap-text Ajouter au projet\nwait-idle\ntap-text 1. Portail battant Lisse\ntap-text Modifier\nwait-idle\n' >>"$script"
  shot configurateur-modifier
  printf 'tap-text Ajouter au projet\nwait-idle\n' >>"$script"; shot projet-produit-choisi
  printf 'tap-text Supprimer\n' >>"$script"; shot confirmation
  printf 'tap-text Annuler\ntap-text Enregistrer\n' >>"$script"; shot message
  printf 'tap-text Fermer\ntap-text Accueil\n' >>"$script"; shot accueil-projet
  printf 'tap-text Maison Durand\n' >>"$script"; shot actions-projet
  printf 'tap-text Annuler\ntap-text Nouveau projet\ntype ..\ntap-text Créer\n' >>"$script"; shot erreur
  printf 'tap-text Fermer\ntap-text Réalité augmentée\n' >>"$script"; shot realite-augmentee
  printf 'back\nback\n' >>"$script"; shot quitter
  # The same screens in English, through the menu's language switch.
  printf 'back\ntap-text Catalogue\ntap-text Portail battant Lisse\nwait-idle\ntap-text EN\n' >>"$script"; shot configurateur-en
  printf 'tap-text Add to project\nwait-idle\n' >>"$script"; shot projet-en
  printf 'tap-text Home\n' >>"$script"; shot accueil-en
  ./build/release/app/quorvel --size "$size" --data-dir "$data" --script "$script" >"$work/run-$size.log" 2>&1 || {
    grep "Layout -" "$work/run-$size.log" >&2 || true
    tail -n 30 "$work/run-$size.log" >&2
    echo "the screenshot run at $size failed" >&2
    exit 1
  }
done
# The AR view on the shared orbit video, with the print's dataset made from its picture.
fixtures="${QUORVEL_SHARED_TESTDATA:-$root/../shared/testdata}/ar"
if [ -f "$fixtures/rich_a_orbit.avi" ]; then
  bash scripts/build.sh release dataset >/dev/null
  ./build/release/tools/dataset/dataset build "$work/rich" "$fixtures/rich.png" 0.297 >/dev/null
  printf '{"fx": 600, "fy": 600, "cx": 320, "cy": 240}\n' >"$work/camera.json"
  for size in 1280x720 1920x1200; do
    script="$work/ar-$size.txt"
    printf 'wait-idle\ntap-text Réalité augmentée\nframes 30\nscreenshot %s/%s-realite-augmentee-camera.png\nlayout-check\n' "$out" "$size" >"$script"
    printf 'tap-text Capture\nframes 10\nscreenshot %s/%s-realite-augmentee-capture.png\nlayout-check\n' "$out" "$size" >>"$script"
    ./build/release/app/quorvel --size "$size" --data-dir "$work/ar-data-$size" --script "$script" \
      --camera "$fixtures/rich_a_orbit.avi" --camera-settings "$work/camera.json" --ar-dataset "$work/rich.xml" \
      >"$work/ar-$size.log" 2>&1 || {
      tail -n 30 "$work/ar-$size.log" >&2
      echo "the AR screenshot run at $size failed" >&2
      exit 1
    }
  done
fi
# The AR view on a shipped target page held square-on, its title listed among the targets found.
pages="$root/build/release/app/assets/ARSETS"
for size in 1280x720 1920x1200; do
  script="$work/page-$size.txt"
  printf 'wait-idle\ntap-text Réalité augmentée\nframes 30\nscreenshot %s/%s-realite-augmentee-page.png\nlayout-check\n' "$out" "$size" >"$script"
  ./build/release/app/quorvel --size "$size" --data-dir "$work/page-data-$size" --script "$script" \
    --camera "$pages/page_portail.png" --ar-dataset "$pages/demo.xml" >"$work/page-$size.log" 2>&1 || {
    tail -n 30 "$work/page-$size.log" >&2
    echo "the AR page screenshot run at $size failed" >&2
    exit 1
  }
  grep -q "AR view: in view: Brochure portails" "$work/page-$size.log" || {
    echo "the AR view did not list the page by its title at $size" >&2
    exit 1
  }
done
echo "screenshots in $out"
