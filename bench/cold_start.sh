#!/usr/bin/env bash
# Times the app from exec to its first painted screen (offscreen) beside the
# bare Qt program that paints the same first screen, run by run in pairs,
# each run with a fresh app root (a first start), and prints the median of
# the pairs' ratios; then the app with 1,000 unsent analytics records in its
# store beside the app without, run by run, and what the records add to the
# start. Needs a release build with benchmarks (scripts/bench makes one):
#   bench/cold_start.sh [build-dir]     (RUNS pairs, default 15)
set -euo pipefail
build="${1:-build/rel}"
runs="${RUNS:-15}"
export QT_QPA_PLATFORM=offscreen

# 1,000 events waiting to be sent, as a store left by earlier runs holds them.
seed_records() {
  local store="$1/kerav/Library/Analytics"
  mkdir -p "$store"
  for i in $(seq 1000); do
    printf '{"attributes":"page=%d","clientDate":"2026-12-01 08:30:00","event":"share_open","num":1,"productKey":"5e71b0a4d2f8c63e9a04b7d15f2c8e60","version":"1.0"}\n' "$i"
  done >"$store/MA_EVENT_INFO.jsonl"
  chmod -R go-rwx "$1/kerav"
}

# Microseconds of one run in a fresh home (with the unsent records when the
# first argument is "records").
run_ms() {
  local home start end
  home="$(mktemp -d)"
  if [ "$1" = records ]; then
    seed_records "$home"
  fi
  shift
  start=$(date +%s%N)
  HOME="$home" XDG_RUNTIME_DIR="$home" KERAV_HOME="$home/kerav" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  rm -rf "$home"
  echo $(((end - start) / 1000))
}

ratios=()
apps=()
bares=()
added=()
for _ in $(seq "$runs"); do
  app=$(run_ms fresh "$build/src/app/kerav" --config app/exitAfterFirstPaint=true)
  bare=$(run_ms fresh "$build/bench/bench_cold_start_bare")
  with=$(run_ms records "$build/src/app/kerav" --config app/exitAfterFirstPaint=true)
  apps+=("$app")
  bares+=("$bare")
  ratios+=("$(awk -v a="$app" -v b="$bare" 'BEGIN { printf "%.4f", a / b }')")
  added+=("$(awk -v a="$with" -v b="$app" 'BEGIN { printf "%.4f", a / b }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "app to first paint: $(($(median "${apps[@]}") / 1000)) ms, bare window: $(($(median "${bares[@]}") / 1000)) ms (medians of $runs)"
ratio=$(median "${ratios[@]}")
awk -v r="$ratio" -v n="$runs" 'BEGIN { printf "start-up to the first paint: %.2fx its floor (aim <= 1.2x, %s; %d pairs)\n", r, r <= 1.2 ? "within" : "OVER", n }'
extra=$(median "${added[@]}")
awk -v r="$extra" -v n="$runs" 'BEGIN { printf "1,000 unsent analytics records: %+.1f%% to the start (aim < 5%%, %s; %d pairs)\n", (r - 1) * 100, r < 1.05 ? "within" : "OVER", n }'
