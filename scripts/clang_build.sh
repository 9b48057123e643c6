#!/usr/bin/env bash
# The programs build without a warning under clang as under gcc: configures and
# builds them (not the tests) with clang and -Werror in a directory of their own.
#   scripts/clang_build.sh SOURCE BUILD
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 SOURCE BUILD"; exit 2; }
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "skipped: clang missing (scripts/install-deps.sh --tests installs it)"
  exit 77
fi
CC=clang CXX=clang++ cmake -S "$1" -B "$2" -DTAKTWART_TESTS=OFF -DTAKTWART_WERROR=ON >/dev/null
cmake --build "$2" -j"$(nproc)"
