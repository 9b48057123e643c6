#!/usr/bin/env bash
# The fuzz targets still link: they take single sources of the platform and
# core with stand-ins for the rest, so a change there can break them without
# any other test noticing. Builds them (clang, libFuzzer) without running them.
#   scripts/fuzz_build.sh SOURCE BUILD
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 SOURCE BUILD"; exit 2; }
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "skipped: clang missing (scripts/install-deps.sh --tests installs it)"
  exit 77
fi
CC=clang CXX=clang++ cmake -S "$1" -B "$2" -DTAKTWART_FUZZ=ON -DTAKTWART_TESTS=ON >/dev/null
cmake --build "$2" -j"$(nproc)" --target fuzz_targets
