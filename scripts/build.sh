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
log=$build/build.log
# A build folder that another user made (an earlier run under sudo, say) cannot be written:
# stop and say how to take it back, rather than run the program that is already there.
if ! mkdir -p "$build" 2>/dev/null || ! { : >>"$log"; } 2>/dev/null ||
  [ -n "$(find "$build" ! -writable -print -quit 2>/dev/null)" ]; then
  echo "build.sh: $build belongs to another user (a build under sudo?); make it yours with: sudo chown -R $(id -un) $build" >&2
  exit 1
fi
echo "building..." >&2
if ! { cmake -S "$here" -B "$build" -G Ninja "$@" && cmake --build "$build"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "build failed; the log above is also in $log" >&2
  exit 1
fi
