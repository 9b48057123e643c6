#!/usr/bin/env bash
# taktdrift against its peers on more simulated histories than the test suite
# runs (default 200 per family of truth models and kind of use, first
# argument), from seed s + 1 on (second argument, default 1000: histories the
# suite's 50 seeds do not hold): the table of the median largest and RMS
# error in the quarter after half a year of hand settings, with the best
# values in hindsight beside them.
# Needs a build with tests (build/, or the directory BUILD_DIR names).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
TAKTDRIFT_SAATEN=${1:-200} TAKTDRIFT_SAAT0=${2:-1000} TAKTDRIFT_ORAKEL=1 "$dir"/scenario_tests \
  --gtest_filter='TaktdriftVergleich.*' | grep -E '^\[ Vergleich \]|Failure|OK|FAILED'
