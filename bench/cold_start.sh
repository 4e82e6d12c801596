#!/usr/bin/env bash
# Times the app from exec to its first painted screen (offscreen) beside the
# bare Qt program that paints the same first screen, run by run in pairs,
# each run with a fresh app root (a first start), and prints the median of
# the pairs' ratios. Needs a release build with benchmarks (scripts/bench
# makes one):
#   bench/cold_start.sh [build-dir]     (RUNS pairs, default 15)
set -euo pipefail
build="${1:-build/rel}"
runs="${RUNS:-15}"
export QT_QPA_PLATFORM=offscreen

# Milliseconds of one run in a fresh home.
run_ms() {
  local home start end
  home="$(mktemp -d)"
  start=$(date +%s%N)
  HOME="$home" XDG_RUNTIME_DIR="$home" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  rm -rf "$home"
  echo $(((end - start) / 1000))
}

ratios=()
apps=()
bares=()
for _ in $(seq "$runs"); do
  app=$(run_ms "$build/src/app/kerav" --config app/exitAfterFirstPaint=true)
  bare=$(run_ms "$build/bench/bench_cold_start_bare")
  apps+=("$app")
  bares+=("$bare")
  ratios+=("$(awk -v a="$app" -v b="$bare" 'BEGIN { printf "%.4f", a / b }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "app to first paint: $(($(median "${apps[@]}") / 1000)) ms, bare window: $(($(median "${bares[@]}") / 1000)) ms (medians of $runs)"
ratio=$(median "${ratios[@]}")
awk -v r="$ratio" -v n="$runs" 'BEGIN { printf "start-up to the first paint: %.2fx its floor (aim <= 1.2x, %s; %d pairs)\n", r, r <= 1.2 ? "within" : "OVER", n }'
