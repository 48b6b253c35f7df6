#!/usr/bin/env bash
# Builds Roamwise (the program alone) and runs it; arguments go to the program (try --help).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ROAMWISE_BUILD_DIR:-$here/build}
# Benchmarks build in a folder of their own (build-bench, see README), never here.
bash "$here/scripts/build.sh" run -DROAMWISE_TESTS=OFF -DROAMWISE_BENCH=OFF
# The program's hints name this script as it was typed, which works where "roamwise" does not.
launcher=$0
[[ $launcher == */* ]] || launcher=./$launcher
ROAMWISE_LAUNCHER=$launcher exec "$build/roamwise" "$@"
