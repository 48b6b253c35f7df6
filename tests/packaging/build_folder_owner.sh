#!/usr/bin/env bash
# A build folder the user cannot write (one an earlier run under sudo made) stops run.sh with
# one line that names the fix, instead of running the program already in it.
# Usage: build_folder_owner.sh SOURCE_DIR
set -euo pipefail
source=$1
build=$(mktemp -d)
trap 'chmod -R u+w "$build"; rm -rf "$build"' EXIT
printf '#!/bin/sh\necho stale program ran\n' >"$build/roamwise"
chmod 0755 "$build/roamwise"
: >"$build/build.log"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # Root writes everywhere: the folder stays root's and another user runs the build, from a
  # copy of the scripts that user can read (a checkout may sit in a folder only root opens;
  # the run stops before it needs more than the scripts).
  chmod 0755 "$build"
  mkdir "$build/checkout"
  cp -R "$source/scripts" "$build/checkout/"
  chmod -R a+rX "$build/checkout"
  source=$build/checkout
  as_user=(runuser -u nobody --)
else
  chmod 0555 "$build"
  chmod 0444 "$build/build.log"
fi
status=0
out=$("${as_user[@]}" env ROAMWISE_BUILD_DIR="$build" bash "$source/scripts/run.sh" --version \
  2>"$build.err") || status=$?
err=$(cat "$build.err")
rm -f "$build.err"
fail=0
[ "$status" -ne 0 ] || { echo "FAIL: run.sh exited 0" >&2; fail=1; }
[ -z "$out" ] || { echo "FAIL: run.sh ran the program already there: $out" >&2; fail=1; }
[ "$(wc -l <<<"$err")" -eq 1 ] || { echo "FAIL: not one line on standard error: $err" >&2; fail=1; }
grep -q "sudo chown -R [^ ]* $build\$" <<<"$err" || { echo "FAIL: no fix named: $err" >&2; fail=1; }
exit $fail
