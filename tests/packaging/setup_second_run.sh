#!/usr/bin/env bash
# Once the set-up has run, running it again installs nothing and calls no apt, as root and
# as a user without sudo, for both package lists: a user can then start the program without
# root, without a password prompt and without a network.
# Usage: setup_second_run.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
mkdir -p "$fake/root" "$fake/user"
for tool in apt-get apt sudo; do
  for who in root user; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$fake" >"$fake/$who/$tool"
    chmod +x "$fake/$who/$tool"
  done
done
# A user who is not root.
printf '#!/bin/sh\n[ "$1" = -u ] && { echo 1000; exit 0; }\nexec /usr/bin/id "$@"\n' >"$fake/user/id"
chmod +x "$fake/user/id"

status=0
for list in run test; do
  for who in root user; do
    if ! PATH="$fake/$who:$PATH" bash "$source_dir/scripts/setup.sh" "$list"; then
      echo "FAIL: setup.sh $list as $who did not succeed" >&2
      status=1
    fi
  done
done
if [ -s "$fake/calls" ]; then
  echo "FAIL: a second set-up run called:" >&2
  cat "$fake/calls" >&2
  status=1
fi
exit $status
