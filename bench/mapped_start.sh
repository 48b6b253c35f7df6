#!/usr/bin/env bash
# Start-up as a user sees it, under a real X server (Xvfb, no window manager): from the exec
# to the first mapped window, for Roamwise on a seeded data folder, the bare window with a
# label and the bare window alone (bench/floor), run in turn so that a busy machine slows
# them alike (bench/startup.sh is the offscreen figure). Then the memory: Roamwise's RSS on
# page 0 and after visiting every page (each asked for by a second start, as a user's
# "roamwise --page N" would), beside the bare window with a label; the CPU time of its
# first second; and whether the running program mapped any SVG library. Prints the medians and the ratios.
# Usage: bench/mapped_start.sh [BUILD_DIR] [RUNS]   (BUILD_DIR configured with -DROAMWISE_BENCH=ON)
set -euo pipefail
build=${1:-build-bench}
runs=${2:-15}
for program in "$build/roamwise" "$build/bench/bare_window" "$build/bench/launch"; do
  [ -x "$program" ] || { echo "mapped_start: $program is missing; build with -DROAMWISE_BENCH=ON" >&2; exit 2; }
done
work=$(mktemp -d)
held=()
trap 'for p in "${held[@]}"; do kill "$p" 2>/dev/null || true; done; xvfb_stop; rm -rf "$work"' EXIT
. "$(dirname "$0")/xvfb.sh"
xvfb_start 800x600x24 # the window fits at scale 1: no enlargement for either
home="$work/home"
QT_QPA_PLATFORM=offscreen "$build/roamwise" --home "$home" --screenshot "$work/warm.png" 2>/dev/null
launch=("$build/bench/launch" --map --)
"${launch[@]}" "$build/bench/bare_window" --show >/dev/null # warm the caches alike

tenths() { printf '%d.%d' $(( $1 / 1000 )) $(( $1 / 100 % 10 )); } # microseconds as ms
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ratio() { printf '%d.%02d' $(( $1 / $2 )) $(( $1 * 100 / $2 % 100 )); }
mapped() { # prints the microseconds to the first mapped window
  local us
  read -r us _ < <("${launch[@]}" "$@") && [ "$us" -gt 0 ] ||
    { echo "mapped_start: $1 showed no window" >&2; exit 1; }
  echo "$us"
}
roamwise=() label=() empty=()
for _ in $(seq "$runs"); do
  roamwise+=("$(mapped "$build/roamwise" --home "$home")")
  label+=("$(mapped "$build/bench/bare_window" --show)")
  empty+=("$(mapped "$build/bench/bare_window" --show --empty)")
done
r=$(median "${roamwise[@]}") l=$(median "${label[@]}") e=$(median "${empty[@]}")
echo "exec to the first mapped window, medians over $runs runs (Xvfb 800x600):"
echo "  roamwise                  $(tenths "$r") ms"
echo "  bare window with a label  $(tenths "$l") ms"
echo "  bare window               $(tenths "$e") ms"
echo "  ratio to the window with a label: $(ratio "$r" "$l"), to the bare window: $(ratio "$r" "$e")"

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# Starts the program and leaves it running: its pid in held_pid once its window is mapped,
# and in held for the exit to end it (not in a subshell, which would keep held its own).
hold() {
  held_pid=$("$build/bench/launch" --map --hold -- "$@" | cut -d' ' -f2)
  held+=("$held_pid")
  sleep 1 # the first frame and what the start does after it
}
hold "$build/roamwise" --home "$home" --page 0
pid=$held_pid
page0=$(rss "$pid")
# Whatever the start does after the first frame is in it too (threads that ended count).
cpu=$(awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz}' "/proc/$pid/stat")
for page in 1 2 3 4 0; do
  "$build/roamwise" --home "$home" --page "$page" >/dev/null 2>&1
  sleep 0.5
done
visited=$(rss "$pid")
svg=$(grep -o -E '/[^ ]*(libQt6Svg|/libqsvg)[^ ]*' "/proc/$pid/maps" | sort -u |
  xargs -r -n1 basename | paste -sd' ' || true)
hold "$build/bench/bare_window" --show
floor=$(rss "$held_pid")
echo "CPU time of roamwise to 1 s after its window was mapped: $cpu ms"
echo "RSS:"
echo "  roamwise on page 0                 $(( page0 / 1024 )).$(( page0 * 10 / 1024 % 10 )) MB"
echo "  roamwise after visiting every page $(( visited / 1024 )).$(( visited * 10 / 1024 % 10 )) MB"
echo "  bare window with a label           $(( floor / 1024 )).$(( floor * 10 / 1024 % 10 )) MB"
echo "  SVG libraries mapped by the running roamwise: ${svg:-none}"
