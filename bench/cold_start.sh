#!/usr/bin/env bash
# Times the app from exec to its first painted screen (offscreen), beside a
# bare Qt Widgets program showing a window of the same size, and prints the
# medians and their ratio. Needs a release build with benchmarks:
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERAV_BUILD_BENCH=ON
#   cmake --build build/rel --target kerav bench_cold_start_bare
set -euo pipefail
build="${1:-build/rel}"
runs="${RUNS:-15}"
export QT_QPA_PLATFORM=offscreen
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    HOME="$home" XDG_RUNTIME_DIR="$home" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

app=$(median_ms "$build/src/app/kerav" --config app/exitAfterFirstPaint=true)
bare=$(median_ms "$build/bench/bench_cold_start_bare")
echo "app to first paint: ${app} ms (median of $runs)"
echo "bare window:        ${bare} ms"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "ratio: %.2fx\n", a / b }'
