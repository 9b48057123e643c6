#!/usr/bin/env bash
# taktdrift against its peers on more simulated histories than the test suite
# runs (default 200 per kind of use, first argument): the table of the median
# largest and RMS error in the quarter after half a year of hand settings.
# Needs a build with tests (build/, or the directory BUILD_DIR names).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
TAKTDRIFT_SAATEN=${1:-200} "$dir"/scenario_tests --gtest_filter='TaktdriftVergleich.*' | grep -E '^\[ Vergleich \]|Failure|OK|FAILED'
