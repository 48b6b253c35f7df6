#!/usr/bin/env bash
# Installs the Debian packages Roamwise needs that are missing, as root or through sudo.
# Usage: setup.sh [run|test]
#   run   (default) what building and running the program needs
#   test  that and what the tests, benchmarks, fuzzing, formatting and packaging need
# Safe to run again: with everything present it asks apt nothing, needs no root and exits 0.
# Only real package names belong here (not names another package merely provides), or
# dpkg-query never finds them installed and every run installs again.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev qt6-qpa-plugins
  libsqlite3-dev libcanberra-dev libxlsxwriter-dev
  fonts-noto-cjk fonts-dejavu-core fonts-dejavu-extra tzdata locales
)

test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libxcb1-dev units at-spi2-core python3-pyatspi dbus-daemon
  clang libclang-rt-14-dev clang-format
  appstream desktop-file-utils dpkg-dev file systemd help2man lintian
  libreoffice-calc-nogui
)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "setup: usage: setup.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "setup: installing ${missing[*]}" >&2
# Another apt (an unattended upgrade, say) may hold the lock for a while: wait for it.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
