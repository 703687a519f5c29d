#!/usr/bin/env bash
# Renders one headless screenshot of every product template of the demo range, so that anyone can
# look at the range. Usage: scripts/product-shots.sh [OUTPUT_FOLDER] (default build/product-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/product-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
assets="$root/build/release/app/assets/Resources"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
count=0
while IFS= read -r template; do
  relative="${template#"$assets"/}"
  product="${relative%.gltf}"
  name="$(echo "${product#3D/}" | tr '/' '_')"
  build/release/app/quorvel --headless --frames 3 --size 1280x720 --data-dir "$data" \
    --product "$product" --screenshot "$out/$name.png" >/dev/null 2>&1 || { echo "failed: $product" >&2; exit 1; }
  count=$((count + 1))
done < <(find "$assets/3D" -name '*.gltf' | sort)
echo "product-shots: $count screenshots in $out"
