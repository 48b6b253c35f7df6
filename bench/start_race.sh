#!/usr/bin/env bash
# Long runs of the reliability rounds that the test suite keeps short: programs started
# together on a fresh and on a damaged data root, and first starts killed while they seed.
# Prints the rounds run and the faults seen; exits non-zero when any fault was seen.
# Needs a build with tests (-DROAMWISE_TESTS=ON).
# Usage: bench/start_race.sh [BUILD_DIR] [RACE_ROUNDS] [KILL_ROUNDS]
set -uo pipefail
build=${1:-build}
export ROAMWISE_RACE_ROUNDS=${2:-300}
export ROAMWISE_CRASH_ROUNDS=${3:-500}
export QT_QPA_PLATFORM=offscreen TZ=Asia/Taipei LC_ALL=C.UTF-8 LANG=C.UTF-8

# Runs one test program; prints its summary lines and the faults it listed.
rounds() {
  local out rc
  out=$("$@" 2>/dev/null)
  rc=$?
  grep -E '^(fresh root|damaged store|seeding):|^round [0-9]+' <<<"$out"
  return $rc
}

status=0
rounds "$build/tests/app/app_program_tests" --gtest_filter='StartRaceTest.*' || status=1
rounds "$build/tests/storage/storage_tests" \
  --gtest_filter='CrashTest.FirstStartKilledWhileSeedingSeedsAgainAtTheNextStart' || status=1
exit $status
