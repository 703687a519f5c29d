#!/usr/bin/env bash
# Renders headless screenshots of selections applied to the demo gates: a swing gate and a
# pedestrian gate in each form (straight, sloped, arc, double curve, double curve with the
# intermediate rail inverted), the sheet gate arched and with the double curve, the openwork gate
# in two colours over its default black, the sheet gate in three colours and two sheet kinds, and
# a zone selection. One scripted run of the app takes them all, driven by `select` commands.
# Usage: scripts/selection-shots.sh [OUTPUT_FOLDER] (default build/selection-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/selection-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$work/shots.txt"
shot() { printf 'wait-idle\nscreenshot %s/%s.png\n' "$out" "$1" >>"$script"; }
# Forms: A straight, B sloped, E arc, D double curve, J double curve over an inverted one.
for product in PortailAjoureBarreaux PortillonBarreaux; do
  for form in A B E D J; do
    printf 'product %s\nwait-idle\nselect formes %s\n' "$product" "$form" >>"$script"
    shot "$product-forme-$form"
  done
done
# Sheet panels following the top rail: the sheet gate arched and with the double curve.
for form in E D; do
  printf 'product PortailLisse\nwait-idle\nselect formes %s\n' "$form" >>"$script"
  shot "PortailLisse-forme-$form"
done
# Colours over a default colour: the black openwork gate in green and in white.
printf 'product PortailAjoureBarreaux\nwait-idle\n' >>"$script"
for colour in RAL6005 RAL9016; do
  printf 'select coloris %s\n' "$colour" >>"$script"
  shot "PortailAjoureBarreaux-$colour"
done
printf 'product PortailLisse\nwait-idle\n' >>"$script"
for colour in RAL7016 RAL6005 RAL3004; do
  printf 'select coloris %s\n' "$colour" >>"$script"
  shot "PortailLisse-$colour"
done
for sheet in tal_lisse tap_2s18mm; do
  printf 'select toles %s\n' "$sheet" >>"$script"
  shot "PortailLisse-$sheet"
done
printf 'product PortailSemiAjoure\nwait-idle\nselect toles@Z#2 taa_lignesF\nselections\n' >>"$script"
shot "PortailSemiAjoure-zone-Z2"
build/release/app/quorvel --size 1280x720 --data-dir "$work/data" --script "$script" >"$work/log.txt" 2>&1 ||
  { cat "$work/log.txt" >&2; echo "selection-shots: the scripted run failed" >&2; exit 1; }
grep -F "Selection not applied" "$work/log.txt" >&2 || true
echo "selection-shots: $(ls "$out"/*.png | wc -l) screenshots in $out"
