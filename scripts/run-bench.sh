#!/usr/bin/env bash
# Runs every benchmark of a build tree briefly. Usage: run-bench.sh BUILD MIN_TIME_SECONDS
set -euo pipefail
build="$1"
min_time="${2:-0.05}"
shopt -s nullglob
for bench in "$build"/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "bench: $(basename "$bench")"
  "$bench" --benchmark_min_time="$min_time"
done
