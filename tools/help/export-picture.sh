#!/usr/bin/env bash
# Makes src/resources/help/export-spreadsheet.png: a sample trip exported as a workbook by the
# built program and drawn by LibreOffice, as the help page shows it.
# Usage: tools/help/export-picture.sh [BUILD_DIR]   (needs LibreOffice and poppler-utils)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
roamwise=${1:-$here/build}/roamwise
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { TZ=Europe/Lisbon LC_ALL=C.UTF-8 "$roamwise" --home "$work/root" "$@" >/dev/null; }
run add-trip "Lisbon 2026"
run add-expense "Lisbon 2026" 18.50 EUR Food Lunch --date 2026-05-04 --receipt
run add-expense "Lisbon 2026" 2.10 EUR Traffic Tram --date 2026-05-04
run add-expense "Lisbon 2026" 96 EUR Hotel Night --date 2026-05-04 --receipt
run add-expense "Lisbon 2026" 12.40 EUR Food Dinner --date 2026-05-05
run add-expense "Lisbon 2026" 3500 JPY Gifts Tea --date 2026-05-05
run export "Lisbon 2026" lisbon --currency EUR --format xlsx
book=$(find "$work/root" -name lisbon.xlsx)
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to pdf \
    --outdir "$work" "$book" >/dev/null 2>&1
# The page's top left corner, where the rows are.
pdftoppm -png -r 100 -singlefile -x 57 -y 66 -W 966 -H 186 "$work/lisbon.pdf" \
    "$here/src/resources/help/export-spreadsheet"
