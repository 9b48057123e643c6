#!/usr/bin/env bash
# The layers include one way: platform/ -> lib/ (the kits) -> core/ (the shared
# logic) -> the three programs. Each folder may include the headers its row
# below names and nothing above it; CONTRIBUTING.md's table says the same.
# Above platform/ the programs reach the system only through platform/dos.h,
# graphics.h and int33.h: no POSIX header and no header of a machine's
# implementation. The program entries (main_host.cpp, main_sim.cpp, and the
# icon generator that draws on the simulated machine at build time) alone name
# the machine they start on.
#   scripts/include_check.sh [source directory]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# folder: the project headers it may include ("platform/*.h" are the service
# headers at the top of platform/, a trailing "/" a whole folder).
declare -A darf=(
  [platform]="platform/*.h"
  [platform/fonts]="platform/*.h"
  [platform/common]="platform/*.h platform/common/ platform/fonts/"
  [platform/host]="platform/*.h platform/common/ platform/host/"
  [platform/sim]="platform/*.h platform/common/ platform/sim/"
  [lib]="platform/*.h lib/"
  [core]="platform/*.h lib/ core/"
  [taktboot]="platform/*.h lib/ core/ taktboot/"
  [taktwart]="platform/*.h lib/ core/ taktwart/"
  [taktdrift]="platform/*.h lib/ core/ taktdrift/"
)
# The program entries and the icon generator, with the one machine header each may name.
ausnahmen='^((taktboot|taktwart|taktdrift)/main_host\.cpp:platform/host/host\.h|(taktboot|taktwart|taktdrift)/main_sim\.cpp:platform/sim/sim\.h|taktwart/symbol/symbol_gen\.cpp:platform/sim/sim\.h)$'

# The folder whose row applies: the longest one that holds the file.
schicht() {
  local pfad=$1 beste="" s
  for s in "${!darf[@]}"; do
    if [[ $pfad == "$s"/* && ${#s} -gt ${#beste} ]]; then beste=$s; fi
  done
  echo "$beste"
}

erlaubt() {
  local ziel=$1 muster liste
  read -ra liste <<<"$2"
  for muster in "${liste[@]}"; do
    case $muster in
      platform/\*.h) if [[ $ziel == platform/*.h && $ziel != platform/*/* ]]; then return 0; fi ;;
      */) if [[ $ziel == "$muster"* ]]; then return 0; fi ;;
    esac
  done
  return 1
}

fehler=()
while IFS= read -r treffer; do
  datei=${treffer%%:*}
  rest=${treffer#*:}
  zeile=${rest%%:*}
  ziel=${rest#*:}
  ziel=${ziel#*\"}
  ziel=${ziel%%\"*}
  s=$(schicht "$datei")
  [ -n "$s" ] || continue
  erlaubt "$ziel" "${darf[$s]}" && continue
  [[ $datei:$ziel =~ $ausnahmen ]] && continue
  fehler+=("$datei:$zeile: includes $ziel (${s}/ may include: ${darf[$s]})")
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' platform core lib taktboot taktwart taktdrift \
  --include='*.cpp' --include='*.h' || true)
if [ ${#fehler[@]} -gt 0 ]; then
  echo "Includes against the direction of the layers (platform -> lib -> core -> programs):" >&2
  printf '%s\n' "${fehler[@]}" >&2
  exit 1
fi

system='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl)\.h>|^[[:space:]]*#[[:space:]]*include[[:space:]]*<sys/'
fund=$(grep -rnE "$system" core lib taktboot taktwart taktdrift --include='*.cpp' --include='*.h' || true)
if [ -n "$fund" ]; then
  echo "System headers above platform/ (use the services of platform/dos.h):" >&2
  echo "$fund" >&2
  exit 1
fi
echo "include check: platform, lib, core, taktboot, taktwart, taktdrift include one way"
