#!/usr/bin/env bash
# Renders one headless screenshot of every product of the demo range, each loaded through its
# catalogue keyword (T_INDEX) as the app loads it, with the catalogue's colours, textures and light
# maps. One scripted run of the app takes them all.
# Usage: scripts/product-shots.sh [OUTPUT_FOLDER] (default build/product-shots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/product-shots}"
bash scripts/setup.sh
bash scripts/build.sh release quorvel >/dev/null
catalogue="$root/build/release/app/assets/catalogue.db"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keywords="$(python3 -c 'import sqlite3, sys
for (keyword,) in sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True).execute("SELECT id FROM T_INDEX ORDER BY id"):
    print(keyword)' "$catalogue")"
script="$work/shots.txt"
count=0
while IFS= read -r keyword; do
  [ -n "$keyword" ] || continue
  printf 'product %s\nwait-idle\nlog Product shown: %s\nscreenshot %s/%s.png\n' "$keyword" "$keyword" "$out" "$keyword" >>"$script"
  count=$((count + 1))
done <<<"$keywords"
build/release/app/quorvel --size 1280x720 --data-dir "$work/data" --script "$script" >"$work/log.txt" 2>&1 ||
  { cat "$work/log.txt" >&2; echo "product-shots: the scripted run failed" >&2; exit 1; }
echo "product-shots: $count screenshots in $out"
