#!/usr/bin/env bash
# Builds Roamwise with its tests and runs every test, headless; fails as well when clang-format
# would change one of our C++ files. Usage: test.sh [--sanitize] [CMAKE_ARGS...]
#   --sanitize  builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
#               (or $ROAMWISE_BUILD_DIR) and runs the suite there
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
default_build=$here/build
sanitize=OFF
if [ "${1:-}" = --sanitize ]; then
  shift
  default_build=$here/build-asan
  sanitize=ON
fi
set -- "-DROAMWISE_SANITIZE=$sanitize" "$@"
export ROAMWISE_BUILD_DIR=${ROAMWISE_BUILD_DIR:-$default_build}
# The atlas generator's check of its own output reads the generator's npm packages: they
# are installed once from the npm registry, where npm is; without them the check is left out.
atlas=$here/tools/atlas
if [ ! -d "$atlas/node_modules/google-libphonenumber" ]; then
  if ! command -v npm >/dev/null; then
    echo "test.sh: no npm: the atlas generator's check is left out" >&2
  elif ! npm ci --prefix "$atlas" --no-audit --no-fund --loglevel=error >/dev/null 2>&1; then
    echo "test.sh: npm ci in tools/atlas failed: the atlas generator's check is left out" >&2
  fi
fi
bash "$here/scripts/build.sh" test -DROAMWISE_TESTS=ON -DROAMWISE_BENCH=OFF "$@"

# The format check is part of this command, not a CTest test: what clang-format writes
# differs between its versions, this command installs the one the code is kept in
# (scripts/setup.sh), and a packager's ctest with another version must not fail on it.
format_problem=
if ! git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: the format of the sources is not checked" >&2
elif ! format=$(command -v clang-format-14 || command -v clang-format); then
  format_problem="clang-format is missing: scripts/setup.sh test installs it"
else
  status=0
  out=$(cd "$here" && git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' |
    xargs -0 -n 50 -P "$(nproc)" "$format" --dry-run --Werror 2>&1) || status=$?
  files=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$out" | sort -u | tr '\n' ' ')
  if [ -n "$files" ]; then
    format_problem="clang-format would change: ${files% } (clang-format -i FILE... formats them)"
  elif [ "$status" -ne 0 ]; then
    format_problem="$out"$'\n'"the format check could not run"
  fi
fi

cd "$ROAMWISE_BUILD_DIR"
suite=0
ctest --output-on-failure -j "$(nproc)" || suite=$?
# Said last, so that it is not lost above the suite's output.
if [ -n "$format_problem" ]; then
  echo "$format_problem" >&2
  exit 1
fi
exit "$suite"
