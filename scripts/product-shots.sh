#!/usr/bin/env bash
# Renders one headless screenshot of every product of the demo range (each product definition
# under assets/products, loaded through the catalogue by its keyword and framed by the orbit
# camera), so that anyone can look at the range.
# Usage: scripts/product-shots.sh [OUTPUT_FOLDER] (default build/product-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/product-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
count=0
for definition in assets/products/*.json; do
  keyword="$(sed -n 's/.*"modele": *"\([^"]*\)".*/\1/p' "$definition" | head -n 1)"
  template="$(sed -n 's/.*"template": *"\([^"]*\)".*/\1/p' "$definition" | head -n 1)"
  [ -n "$keyword" ] && [ -n "$template" ] || { echo "no keyword or template in $definition" >&2; exit 1; }
  name="$(echo "$template" | tr '/' '_')"
  printf 'product %s\nwait-idle\nlog Product shown: %s\nscreenshot %s\n' "$keyword" "$keyword" "$out/$name.png" > "$work/shot.txt"
  build/release/app/quorvel --size 1280x720 --data-dir "$work/data" --script "$work/shot.txt" >"$work/log.txt" 2>&1 ||
    { cat "$work/log.txt" >&2; echo "failed: $keyword" >&2; exit 1; }
  count=$((count + 1))
done
echo "product-shots: $count screenshots in $out"
