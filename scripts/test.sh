#!/usr/bin/env bash
# Builds Roamwise with its tests and runs every test, headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ROAMWISE_BUILD_DIR:-$here/build}
bash "$here/scripts/build.sh" test -DROAMWISE_TESTS=ON
cd "$build"
ctest --output-on-failure -j "$(nproc)"
