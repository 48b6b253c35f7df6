#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks what it holds and asks for, and that
# lintian finds nothing to warn of.
# Usage: deb_contents.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
debs=("$out"/*.deb)
deb=${debs[0]}
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

contents=$(dpkg-deb --contents "$deb")
for module in serve-rates window network workbook; do
  grep -q "\./usr/lib/.*roamwise/$module\.so\$" <<<"$contents" || fail "the package lacks the $module module"
done
for path in ./usr/bin/roamwise ./usr/share/applications/roamwise.desktop \
            ./usr/share/icons/hicolor/scalable/apps/roamwise.svg \
            ./usr/share/metainfo/com.quillfen.roamwise.metainfo.xml; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb --field "$deb" Depends)
# dpkg-shlibdeps found the libraries; the packages found by name are listed as well.
for package in libqt6widgets6 libqt6network6 libsqlite3-0 'libxlsxwriter[0-9]*' libcanberra0 qt6-qpa-plugins \
               fonts-noto-cjk fonts-dejavu-extra tzdata xdg-utils; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = systemd ] || fail "systemd is not recommended"

dpkg-deb --extract "$deb" "$out/root"
if readelf --section-headers "$out/root/usr/bin/roamwise" | grep -q '\.debug_info'; then
  fail "the program is not stripped"
fi
"$out/root/usr/bin/roamwise" --version >/dev/null || fail "the packaged program does not run"
# The packaged program finds its module: with no rate file it stops at its arguments (2),
# where a missing module would be 1.
if "$out/root/usr/bin/roamwise" serve-rates 2>"$out/serve.err"; then
  fail "serve-rates without a file succeeded"
elif [ $? -ne 2 ]; then
  fail "the packaged serve-rates does not find its module: $(cat "$out/serve.err")"
fi
# The workbook's module: a trip is exported as a workbook.
if ! { "$out/root/usr/bin/roamwise" --home "$out/home" add-trip Kyoto >/dev/null &&
       "$out/root/usr/bin/roamwise" --home "$out/home" export Kyoto book --format xlsx >/dev/null; } \
     2>"$out/workbook.err"; then
  fail "the packaged program does not write a workbook: $(cat "$out/workbook.err")"
fi
# And the window's module: a picture of the window is made.
if ! QT_QPA_PLATFORM=offscreen "$out/root/usr/bin/roamwise" --home "$out/home" \
     --screenshot "$out/shot.png" 2>"$out/window.err"; then
  fail "the packaged program does not show its window: $(cat "$out/window.err")"
fi

# Debian's own check of the package: no error and no warning (its notes do not count).
if ! lintian_out=$(lintian --no-cfg --fail-on error,warning "$deb" 2>&1); then
  fail "lintian finds errors or warnings: $(grep -v 'root privileges' <<<"$lintian_out")"
fi
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'post(inst|rm)$')" ] ||
  fail "the package runs maintainer scripts (ldconfig?) it does not need"
exit $status
