#!/usr/bin/env bash
# Start-up to the first painted frame, whole process, beside its floor: a --screenshot run
# starts, paints the window, writes it out, saves the settings and exits; the bare window
# (bench/floor) does the same with one label and nothing else, and --version shows what
# starting the process alone costs. The three run in turn, so that a busy machine slows
# them alike. Prints the medians and the ratio to the bare window (the goal: 1.5 or less).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (BUILD_DIR, build-bench unless given, configured
# with -DROAMWISE_BENCH=ON)
set -euo pipefail
build=${1:-build-bench}
runs=${2:-21}
for program in "$build/roamwise" "$build/bench/bare_window"; do
  [ -x "$program" ] || { echo "startup: $program is missing; build with -DROAMWISE_BENCH=ON" >&2; exit 2; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/roamwise" --home "$home" --screenshot "$home/warm.png" 2>/dev/null # the first start seeds
"$build/bench/bare_window" "$home/warm.png"

ms() { # runs the command, prints its wall time in tenths of a millisecond
  local start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  echo $(( ($(date +%s%N) - start) / 100000 ))
}
roamwise=() bare=() version=()
for _ in $(seq "$runs"); do
  roamwise+=("$(ms "$build/roamwise" --home "$home" --screenshot "$home/shot.png")")
  bare+=("$(ms "$build/bench/bare_window" "$home/bare.png")")
  version+=("$(ms "$build/roamwise" --version)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
tenths() { printf '%d.%d ms' $(( $1 / 10 )) $(( $1 % 10 )); }
r=$(median "${roamwise[@]}") b=$(median "${bare[@]}") v=$(median "${version[@]}")
echo "medians over $runs runs:"
echo "  roamwise --screenshot  $(tenths "$r")"
echo "  bare window            $(tenths "$b")"
echo "  roamwise --version     $(tenths "$v")"
echo "ratio to the bare window: $(( r * 100 / b / 100 )).$(printf '%02d' $(( r * 100 / b % 100 )))"
