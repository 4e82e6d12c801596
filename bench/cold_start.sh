#!/usr/bin/env bash
# Times the app from exec to its first painted frame beside the bare Qt
# program that paints the same first frame (checked pixel by pixel first),
# run by run in pairs, and the time to the app's own window, which fills the
# start window with the same frame once the app module is loaded, beside
# the same floor: the person's wait ends at the first frame, which the app's
# window paints again unchanged, so the least work for it is one paint; each
# run with a fresh app root (a first start). Both
# on Qt's offscreen platform and on X (an Xvfb server of the script's own,
# started first and left running through the runs), each pair on one
# display. Prints the median of the pairs' ratios for each: the launch frame
# and the app's window (aims <= 1.2x on one core, <= 1.1x on two or more:
# the cores the script may run on). Then the app with 1,000 unsent
# analytics records in its store beside the app with the same store empty
# (offscreen), run by run, and what the records add to the start of the
# app's window. Needs a release build with benchmarks (scripts/bench makes
# one) and Xvfb:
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
# Offscreen unless a run is on X (the frames' comparison needs no display).
export QT_QPA_PLATFORM=offscreen

# The X server, on a display number it picks; it goes with the script. It
# keeps its state when a program leaves (-noreset), as a desktop's server
# does: otherwise each exit, with no other client left, makes it start
# again (its keymap compiled, its GL driver loaded, its screen made anew),
# several times a program's own start in CPU, and that work lands in the
# next run's times.
xlog="$(mktemp)"
exec 3< <(Xvfb -displayfd 1 -noreset -screen 0 1024x768x24 -nolisten tcp 2>"$xlog")
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$xlog"' EXIT
if ! read -r -t 30 xdisplay <&3; then
  echo "start-up: Xvfb did not start:"
  sed 's/^/  /' "$xlog"
  exit 1
fi
# Runs a program on a display: "offscreen" or "x".
on() {
  local display="$1"
  shift
  if [ "$display" = x ]; then
    DISPLAY=":$xdisplay" QT_QPA_PLATFORM=xcb "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}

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
# app window's first frame, which it paints over the start window's.
frames="$(mktemp -d)"
frame_of() {
  local program="$1" home="$frames/home-$1"
  mkdir -p "$home"
  shift
  HOME="$home" XDG_RUNTIME_DIR="$home" KERAV_HOME="$home/kerav" "$@" >/dev/null 2>"$frames/$program.err" || true
  rm -rf "$home"
}
# What the two programs said, when their frames are not alike.
told() {
  for program in app bare; do
    echo "$program said:"
    tail -n 10 "$frames/$program.err" | sed 's/^/  /'
  done
}
# A frame whose waiting wheel is a step or more on is the same to the
# person (a slow start takes it later): the floor saves its frame with the
# wheel at each step, and the comparison takes any of them.
for display in offscreen x; do
  rm -f "$frames"/*.png
  frame_of app on "$display" "$build/src/app/kerav" --config app/exitAfterFirstPaint=true \
    --config "app/firstFramePath=$frames/app.png" --config "app/appFramePath=$frames/window.png"
  frame_of bare on "$display" "$build/bench/bench_cold_start_bare" --first-frame "$frames/bare.png"
  if ! "$build/bench/bench_cold_start_bare" --compare "$frames/app.png" "$frames/bare.png"; then
    echo "start-up to the first paint ($display): failed (the floor's first frame is not the app's)"
    told
    rm -rf "$frames"
    exit 1
  fi
  if ! "$build/bench/bench_cold_start_bare" --compare "$frames/window.png" "$frames/bare.png"; then
    echo "start-up to the first paint ($display): failed (the app's window does not take over with the same frame)"
    told
    rm -rf "$frames"
    exit 1
  fi
done
rm -rf "$frames"
if [ -n "$framesOnly" ]; then
  echo "start-up: the floor's first frame is the app's, and the app's window takes over with it"
  exit 0
fi

appRun=("$build/src/app/kerav" --config app/exitAfterFirstPaint=true)
bareRun=("$build/bench/bench_cold_start_bare")
declare -A apps bares appExits bareExits appWindows ratios windowRatios
added=()
for round in $(seq "$runs"); do
  withHome="$(make_home records)"
  withoutHome="$(make_home norecords)"
  # The displays take turns at going first, and so do the app and the floor.
  displays=(offscreen x)
  [ $((round % 2)) -eq 0 ] && displays=(x offscreen)
  for display in "${displays[@]}"; do
    if [ $((round % 4)) -lt 2 ]; then
      read -r app appExit appWindow < <(run_us "$(make_home fresh)" on "$display" "${appRun[@]}")
      read -r bare bareExit _ < <(run_us "$(make_home fresh)" on "$display" "${bareRun[@]}")
    else
      read -r bare bareExit _ < <(run_us "$(make_home fresh)" on "$display" "${bareRun[@]}")
      read -r app appExit appWindow < <(run_us "$(make_home fresh)" on "$display" "${appRun[@]}")
    fi
    apps[$display]+=" $app"
    bares[$display]+=" $bare"
    appExits[$display]+=" $appExit"
    bareExits[$display]+=" $bareExit"
    appWindows[$display]+=" $appWindow"
    ratios[$display]+=" $(awk -v a="$app" -v b="$bare" 'BEGIN { printf "%.4f", a / b }')"
    windowRatios[$display]+=" $(awk -v a="$appWindow" -v b="$bare" 'BEGIN { printf "%.4f", a / b }')"
  done
  # The records are the app module's, read after the app's window has
  # painted; the two runs take turns at going first.
  if [ $((round % 2)) -eq 0 ]; then
    read -r _ _ with < <(run_us "$withHome" on offscreen "${appRun[@]}")
    read -r _ _ without < <(run_us "$withoutHome" on offscreen "${appRun[@]}")
  else
    read -r _ _ without < <(run_us "$withoutHome" on offscreen "${appRun[@]}")
    read -r _ _ with < <(run_us "$withHome" on offscreen "${appRun[@]}")
  fi
  added+=("$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.4f", a / b }')")
done
median() { printf '%s\n' $@ | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ms() { echo $(($(median "$@") / 1000)); }
for display in offscreen x; do
  name=offscreen
  [ "$display" = x ] && name="on X (Xvfb)"
  echo "$name: app to first paint: $(ms ${apps[$display]}) ms, bare window: $(ms ${bares[$display]}) ms; to exit: $(ms ${appExits[$display]}) ms and $(ms ${bareExits[$display]}) ms; app to its own window's first paint (the app module loaded and started): $(ms ${appWindows[$display]}) ms (medians of $runs)"
done
# The aim for the cores the runs may take.
aim=1.2
[ "$(nproc)" -ge 2 ] && aim=1.1
for display in offscreen x; do
  name=offscreen
  [ "$display" = x ] && name="on X (Xvfb)"
  ratio=$(median ${ratios[$display]})
  awk -v r="$ratio" -v n="$runs" -v d="$name" -v aim="$aim" 'BEGIN { printf "start-up %s, the launch frame: %.2fx its floor on the same display (aim <= %sx, %s; %d pairs)\n", d, r, aim, r <= aim ? "within" : "OVER", n }'
  windowRatio=$(median ${windowRatios[$display]})
  awk -v r="$windowRatio" -v n="$runs" -v d="$name" -v aim="$aim" 'BEGIN { printf "start-up %s, the app'"'"'s own window: %.2fx the floor'"'"'s one paint (aim <= %sx, %s; %d pairs)\n", d, r, aim, r <= aim ? "within" : "OVER", n }'
done
extra=$(median "${added[@]}")
awk -v r="$extra" -v n="$runs" 'BEGIN { printf "1,000 unsent analytics records: %+.1f%% to the start (aim < 5%%, %s; %d pairs)\n", (r - 1) * 100, r < 1.05 ? "within" : "OVER", n }'
