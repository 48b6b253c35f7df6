#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $ROAMWISE_BUILD_DIR).
# Usage: build.sh run|test [CMAKE_ARGS...]. Prints one line while it builds; the log is
# kept in the build folder and shown only when the build fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ROAMWISE_BUILD_DIR:-$here/build}
packages=$1
shift
bash "$here/scripts/setup.sh" "$packages"
mkdir -p "$build"
log=$build/build.log
echo "building..." >&2
if ! { cmake -S "$here" -B "$build" -G Ninja "$@" && cmake --build "$build"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "build failed; the log above is also in $log" >&2
  exit 1
fi
