#!/usr/bin/env bash
# Times the app from exec to its first painted frame (offscreen) beside the
# bare Qt program that paints the same first frame (checked pixel by pixel
# first), run by run in pairs, and the time to the app's own window, which
# takes the start window's place with the same frame once the app module is
# loaded, beside the same floor; each run with a fresh app root (a first
# start). Prints the median of the pairs' ratios for both: the launch frame
# (aim <= 1.2x) and the app's window (aim <= 1.5x). Then the app with 1,000
# unsent analytics records in its store beside the app with the same store
# empty, run by run, and what the records add to the start of the app's
# window. Needs a release build with benchmarks (scripts/bench makes one):
#   bench/cold_start.sh [build-dir]     (RUNS pairs, default 15)
#   bench/cold_start.sh --frames-only [build-dir]
#                                       (the frames' check alone, untimed)
set -euo pipefail
framesOnly=
if [ "${1:-}" = --frames-only ]; then
  framesOnly=1
  shift
fi
build="${1:-build/rel}"
runs="${RUNS:-15}"
export QT_QPA_PLATFORM=offscreen

# A home for one run: "fresh" (nothing in it: a first start), or with the
# analytics store's folder as earlier runs leave it, holding 1,000 events
# waiting to be sent ("records") or none ("norecords"). The two are made
# alike, before either is timed, and the records reach the disk first, so
# that a pair differs in the records alone.
make_home() {
  local home store
  home="$(mktemp -d)"
  if [ "$1" != fresh ]; then
    store="$home/kerav/Library/Analytics"
    mkdir -p "$store"
    if [ "$1" = records ]; then
      for i in $(seq 1000); do
        printf '{"attributes":"page=%d","clientDate":"2026-12-01 08:30:00","event":"share_open","num":1,"productKey":"5e71b0a4d2f8c63e9a04b7d15f2c8e60","version":"1.0"}\n' "$i"
      done >"$store/MA_EVENT_INFO.jsonl"
      sync "$store/MA_EVENT_INFO.jsonl"
    fi
    chmod -R go-rwx "$home/kerav"
    sync "$store"
  fi
  echo "$home"
}

# One run in the home given (removed after it): "<to first paint> <to exit>
# <to the app's window>" in microseconds from the exec. The program tells on
# stderr when its first frame was painted (and the app when its window was);
# what follows (the quit and the teardown) is not start-up, and is only kept
# beside it.
run_us() {
  local home="$1" start end paint
  shift
  start=$(date +%s%N)
  HOME="$home" XDG_RUNTIME_DIR="$home" KERAV_HOME="$home/kerav" "$@" >/dev/null 2>"$home/stderr" || true
  end=$(date +%s%N)
  paint=$(sed -n 's/^first paint: \([0-9]*\)$/\1/p' "$home/stderr" | head -1)
  window=$(sed -n 's/^app window paint: \([0-9]*\)$/\1/p' "$home/stderr" | head -1)
  rm -rf "$home"
  echo $(((${paint:-$end} - start) / 1000)) $(((end - start) / 1000)) $(((${window:-$end} - start) / 1000))
}

# The floor must draw what the app's first frame shows: both first frames are
# saved and compared pixel by pixel before anything is timed, and so is the
# app window's first frame, which replaces the start window's.
frames="$(mktemp -d)"
frame_of() {
  local program="$1" home="$frames/home-$1"
  mkdir -p "$home"
  shift
  HOME="$home" XDG_RUNTIME_DIR="$home" KERAV_HOME="$home/kerav" "$@" >/dev/null 2>"$frames/$program.err" || true
}
# What the two programs said, when their frames are not alike.
told() {
  for program in app bare; do
    echo "$program said:"
    tail -n 10 "$frames/$program.err" | sed 's/^/  /'
  done
}
frame_of app "$build/src/app/kerav" --config app/exitAfterFirstPaint=true \
  --config "app/firstFramePath=$frames/app.png" --config "app/appFramePath=$frames/window.png"
frame_of bare "$build/bench/bench_cold_start_bare" --first-frame "$frames/bare.png"
if ! "$build/bench/bench_cold_start_bare" --compare "$frames/app.png" "$frames/bare.png"; then
  echo "start-up to the first paint: failed (the floor's first frame is not the app's)"
  told
  rm -rf "$frames"
  exit 1
fi
if ! "$build/bench/bench_cold_start_bare" --compare "$frames/window.png" "$frames/bare.png"; then
  echo "start-up to the first paint: failed (the app's window does not take over with the same frame)"
  told
  rm -rf "$frames"
  exit 1
fi
rm -rf "$frames"
if [ -n "$framesOnly" ]; then
  echo "start-up: the floor's first frame is the app's, and the app's window takes over with it"
  exit 0
fi

ratios=()
windowRatios=()
apps=()
bares=()
appExits=()
appWindows=()
bareExits=()
added=()
appRun=("$build/src/app/kerav" --config app/exitAfterFirstPaint=true)
for round in $(seq "$runs"); do
  withHome="$(make_home records)"
  withoutHome="$(make_home norecords)"
  read -r app appExit appWindow < <(run_us "$(make_home fresh)" "${appRun[@]}")
  read -r bare bareExit < <(run_us "$(make_home fresh)" "$build/bench/bench_cold_start_bare")
  # The records are the app module's, read after the app's window has
  # painted; the two runs take turns at going first.
  if [ $((round % 2)) -eq 0 ]; then
    read -r _ _ with < <(run_us "$withHome" "${appRun[@]}")
    read -r _ _ without < <(run_us "$withoutHome" "${appRun[@]}")
  else
    read -r _ _ without < <(run_us "$withoutHome" "${appRun[@]}")
    read -r _ _ with < <(run_us "$withHome" "${appRun[@]}")
  fi
  apps+=("$app")
  bares+=("$bare")
  appExits+=("$appExit")
  appWindows+=("$appWindow")
  bareExits+=("$bareExit")
  ratios+=("$(awk -v a="$app" -v b="$bare" 'BEGIN { printf "%.4f", a / b }')")
  windowRatios+=("$(awk -v a="$appWindow" -v b="$bare" 'BEGIN { printf "%.4f", a / b }')")
  added+=("$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.4f", a / b }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "app to first paint: $(($(median "${apps[@]}") / 1000)) ms, bare window: $(($(median "${bares[@]}") / 1000)) ms; to exit: $(($(median "${appExits[@]}") / 1000)) ms and $(($(median "${bareExits[@]}") / 1000)) ms (medians of $runs)"
echo "app to its own window's first paint (the app module loaded and started): $(($(median "${appWindows[@]}") / 1000)) ms"
ratio=$(median "${ratios[@]}")
awk -v r="$ratio" -v n="$runs" 'BEGIN { printf "start-up, the launch frame: %.2fx its floor (aim <= 1.2x, %s; %d pairs)\n", r, r <= 1.2 ? "within" : "OVER", n }'
windowRatio=$(median "${windowRatios[@]}")
awk -v r="$windowRatio" -v n="$runs" 'BEGIN { printf "start-up, the app'"'"'s own window: %.2fx the same floor (aim <= 1.5x, %s; %d pairs)\n", r, r <= 1.5 ? "within" : "OVER", n }'
extra=$(median "${added[@]}")
awk -v r="$extra" -v n="$runs" 'BEGIN { printf "1,000 unsent analytics records: %+.1f%% to the start (aim < 5%%, %s; %d pairs)\n", (r - 1) * 100, r < 1.05 ? "within" : "OVER", n }'
