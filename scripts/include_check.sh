#!/usr/bin/env bash
# The programs reach the system only through platform/dos.h, graphics.h and
# int33.h: core/, lib/, taktboot/, taktwart/ and taktdrift/ include no system header of
# POSIX and no header of a machine's implementation. The program entries
# (main_host.cpp, main_sim.cpp, and the icon generator that draws on the
# simulated machine at build time) alone name the machine they start on.
#   scripts/include_check.sh [source directory]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

verboten='^[[:space:]]*#[[:space:]]*include[[:space:]]*(<(unistd|fcntl)\.h>|<sys/|"platform/(host|sim|common)/)'
fund=$(grep -rnE "$verboten" core lib taktboot taktwart taktdrift --include='*.cpp' --include='*.h' |
  grep -vE '^(taktboot|taktwart|taktdrift)/main_host\.cpp:[0-9]+:#include "platform/host/host\.h"$' |
  grep -vE '^(taktboot|taktwart|taktdrift)/main_sim\.cpp:[0-9]+:#include "platform/sim/sim\.h"$' |
  grep -vE '^taktwart/symbol/symbol_gen\.cpp:[0-9]+:#include "platform/sim/sim\.h"$' || true)
if [ -n "$fund" ]; then
  echo "System or machine headers above platform/ (use the services of platform/dos.h):" >&2
  echo "$fund" >&2
  exit 1
fi
echo "include check: core, lib, taktboot, taktwart, taktdrift clean"
