#!/usr/bin/env bash
# Page 4's first showing on a trip of 10 000 expenses against an empty trip: whole runs of
# "roamwise --page 4 --screenshot FILE" (offscreen) on two seeded data folders that differ
# only in that trip, in turn. The difference of the medians of the wall time and of the
# largest RSS is what the list costs when the page is first shown.
# Usage: bench/expense_page.sh [BUILD_DIR] [RUNS] [EXPENSES]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-15}
count=${3:-10000}
for program in "$build/roamwise" "$build/bench/launch" "$build/bench/fill_expenses"; do
  [ -x "$program" ] || { echo "expense_page: $program is missing; build with -DROAMWISE_BENCH=ON" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
for home in empty large; do
  "$build/roamwise" --home "$work/$home" --screenshot "$work/warm.png" 2>/dev/null
  trip=$("$build/roamwise" --home "$work/$home" add-trip "Long trip")
  [ "$home" = large ] && "$build/bench/fill_expenses" "$work/$home" "$trip" "$count"
done
[ "$("$build/roamwise" --home "$work/large" expenses "Long trip" | wc -l)" -ge "$count" ] ||
  { echo "expense_page: the large trip was not filled" >&2; exit 1; }

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
empty_us=() empty_kb=() large_us=() large_kb=()
for _ in $(seq "$runs"); do
  for home in empty large; do
    read -r us kb code < <("$build/bench/launch" -- "$build/roamwise" --home "$work/$home" \
                             --page 4 --screenshot "$work/shot.png")
    [ "$code" = 0 ] || { echo "expense_page: roamwise ended with $code" >&2; exit 1; }
    eval "${home}_us+=($us) ${home}_kb+=($kb)"
  done
done
eu=$(median "${empty_us[@]}") lu=$(median "${large_us[@]}")
ek=$(median "${empty_kb[@]}") lk=$(median "${large_kb[@]}")
ms() { printf '%d.%d ms' $(( $1 / 1000 )) $(( $1 / 100 % 10 )); }
mb() { # KB as MB, with its sign
  local kb=$1 sign=""
  [ "$kb" -lt 0 ] && sign=- kb=$(( -kb ))
  printf '%s%d.%d MB' "$sign" $(( kb / 1024 )) $(( kb * 10 / 1024 % 10 ))
}
echo "roamwise --page 4 --screenshot, medians over $runs runs:"
printf '  %-18s %s, max RSS %s\n' "empty trip" "$(ms "$eu")" "$(mb "$ek")" \
  "$count expenses" "$(ms "$lu")" "$(mb "$lk")"
echo "  the list's cost: $(ms $(( lu - eu ))) and $(mb $(( lk - ek ))) more"
