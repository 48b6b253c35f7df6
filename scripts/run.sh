#!/usr/bin/env bash
# Builds Roamwise (the program alone) and runs it; arguments go to the program (try --help).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ROAMWISE_BUILD_DIR:-$here/build}
bash "$here/scripts/build.sh" run -DROAMWISE_TESTS=OFF
exec "$build/roamwise" "$@"
