#!/usr/bin/env bash
# Terminal commands beside the classic tools that do the same, side by side in one run:
# "roamwise convert m cm 1 2 3" against "units -t '123 m' cm" and "roamwise clocks Tokyo"
# against "TZ=Asia/Tokyo date", whole processes from the exec to the exit, in turn.
# Prints the medians and the ratios.
# Usage: bench/commands.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-41}
for program in "$build/roamwise" "$build/bench/launch"; do
  [ -x "$program" ] || { echo "commands: $program is missing; build with -DROAMWISE_BENCH=ON" >&2; exit 2; }
done
command -v units >/dev/null || { echo "commands: units is missing (scripts/setup.sh test)" >&2; exit 2; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
"$build/roamwise" --home "$home" clocks Tokyo >/dev/null # the first run seeds
run() { # prints the wall time of a run that succeeded
  local us code
  read -r us _ code < <("$build/bench/launch" -- "$@")
  [ "$code" = 0 ] || { echo "commands: $* ended with $code" >&2; exit 1; }
  echo "$us"
}
convert=() units_=() clocks=() date_=()
for _ in $(seq "$runs"); do
  convert+=("$(run "$build/roamwise" --home "$home" convert m cm 1 2 3)")
  units_+=("$(run units -t '123 m' cm)")
  clocks+=("$(run "$build/roamwise" --home "$home" clocks Tokyo)")
  date_+=("$(TZ=Asia/Tokyo run date)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ms() { printf '%d.%02d ms' $(( $1 / 1000 )) $(( $1 / 10 % 100 )); }
ratio() { printf '%d.%02d' $(( $1 / $2 )) $(( $1 * 100 / $2 % 100 )); }
c=$(median "${convert[@]}") u=$(median "${units_[@]}")
k=$(median "${clocks[@]}") d=$(median "${date_[@]}")
echo "medians over $runs runs, exec to exit:"
echo "  roamwise convert m cm 1 2 3  $(ms "$c")   units -t '123 m' cm  $(ms "$u")   ratio $(ratio "$c" "$u")"
echo "  roamwise clocks Tokyo        $(ms "$k")   TZ=Asia/Tokyo date   $(ms "$d")   ratio $(ratio "$k" "$d")"
