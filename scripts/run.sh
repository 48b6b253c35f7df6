#!/usr/bin/env bash
# Builds Roamwise and runs it; arguments go to the program (try --help).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ROAMWISE_BUILD_DIR:-$here/build}
bash "$here/scripts/build.sh" >&2
exec "$build/roamwise" "$@"
