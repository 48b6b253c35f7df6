#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 180).
# Usage: tools/fuzz/run.sh [seconds]. Findings land in the build folder as crash-* files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ROAMWISE_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-180}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C "$build" fuzz_text_input fuzz_rate_answer

# Seeds: the shipped import files behind a first byte for the 2048 line length.
corpus="$build/corpus"
mkdir -p "$corpus"
for f in "$root"/src/resources/files/*.txt; do
    { printf '\377\003'; cat "$f"; } > "$corpus/seed-$(basename "$f")"
done

cd "$build"
./fuzz_text_input -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=20000 \
    -print_final_stats=1 "$corpus"

# The rate answers, seeded with a record answer and the reference-rate XML of the tests.
rates="$build/corpus-rates"
mkdir -p "$rates"
printf '\000USD:1#EUR:1.1234#JPY:117.5#' > "$rates/seed-records"
{ printf '\000'; cat "$root/tests/converter/fixtures/ecb-daily.xml"; } > "$rates/seed-ecb.xml"
./fuzz_rate_answer -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=40000 \
    -print_final_stats=1 "$rates"
