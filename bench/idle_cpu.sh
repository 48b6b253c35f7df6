#!/usr/bin/env bash
# CPU time of the whole program over SECONDS of idle page 0, offscreen: user + system time
# of the process from /proc, after its start-up, and the most threads it ran at once (the
# clocks need only the one; helper threads would show a redraw on Qt's slow paths).
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build-bench}
seconds=${2:-60}
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
QT_QPA_PLATFORM=offscreen "$build/roamwise" --home "$home" --page 0 2>/dev/null &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
most=0
for _ in $(seq "$seconds"); do
  sleep 1
  threads=$(ls "/proc/$pid/task" | wc -l)
  [ "$threads" -gt "$most" ] && most=$threads
done
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle page 0: $(( (after - before) * 1000 / hz )) ms CPU over ${seconds} s, at most $most threads"
