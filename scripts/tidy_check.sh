#!/usr/bin/env bash
# The checks of .clang-tidy over the programs' own sources (core/, lib/,
# platform/ and the three program folders), with the compile commands of a
# build; any finding fails.
#   scripts/tidy_check.sh SOURCE BUILD
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 SOURCE BUILD"; exit 2; }
if ! command -v clang-tidy >/dev/null; then
  echo "skipped: clang-tidy missing (scripts/install-deps.sh --tests installs it)"
  exit 77
fi
quelle=$(cd "$1" && pwd)
db=$2/compile_commands.json
[ -f "$db" ] || { echo "no $db: configure the build with CMake first"; exit 1; }
# Every source of those folders the build compiles, each once (the programs'
# object files serve the host and the sim build alike).
mapfile -t dateien < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" |
  grep -E "^$quelle/(core|lib|platform|taktboot|taktwart|taktdrift)/" | sort -u)
[ ${#dateien[@]} -gt 0 ] || { echo "no sources of $quelle in $db"; exit 1; }
ergebnis=$(mktemp)
trap 'rm -f "$ergebnis"' EXIT
status=0
printf '%s\0' "${dateien[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$2" --quiet >"$ergebnis" 2>/dev/null || status=$?
if [ $status -ne 0 ] || grep -q -E '(warning|error):' "$ergebnis"; then
  cat "$ergebnis"
  echo "clang-tidy: findings in the sources above (.clang-tidy names the checks)"
  exit 1
fi
echo "clang-tidy: ${#dateien[@]} sources without a finding"
