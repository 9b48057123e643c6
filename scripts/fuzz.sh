#!/usr/bin/env bash
# Builds the fuzz targets of the DAT and INI readers, of taktdrift's record
# reader and fit and of the terminal's key decoder with clang's libFuzzer and
# runs each for a few seconds (default 20, first argument) in build-fuzz/ (or
# the directory FUZZ_BUILD_DIR names).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
dir=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$dir" -DTAKTWART_FUZZ=ON -DTAKTWART_TESTS=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz_targets
for target in "$dir"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$dir/corpus-$name
  mkdir -p "$corpus"
  cp -n tests/fuzz/seeds/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=4096 "$corpus" 2>&1 | tail -n 2
done
