#!/usr/bin/env bash
# Start-up to the first painted frame, whole process: a --screenshot run starts, paints the
# window, writes it out, saves the settings and exits. Prints each run and the median.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
QT_QPA_PLATFORM=offscreen "$build/roamwise" --home "$home" --screenshot "$home/warm.png" 2>/dev/null
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  QT_QPA_PLATFORM=offscreen "$build/roamwise" --home "$home" --screenshot "$home/shot.png" 2>/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
printf '%s ms\n' "${times[@]}" | sort -n | tr '\n' ' '; echo
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "start-up median: ${median} ms over ${runs} runs"
