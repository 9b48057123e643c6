#!/usr/bin/env bash
# The layers include one way: platform/ -> lib/ (the kits) -> core/ (the shared
# logic: its model part, then the boot run in core/lauf/) -> the three
# programs. Each folder may include the headers its row below names and
# nothing above it; CONTRIBUTING.md's table says the same. The model part
# touches no screen: no kit, no graphics header, nothing of the boot run.
# Above platform/ the programs reach the system only through platform/dos.h,
# graphics.h and int33.h: no POSIX header and no header of a machine's
# implementation. The program entries (main_host.cpp, main_sim.cpp, and the
# icon generator that draws on the simulated machine at build time) alone name
# the machine they start on. Nor does a layer call up without an include: no
# name declared in lib/ or core/ is defined by a layer above it (a routine or
# variable each program had to supply); what differs between the programs is
# passed in.
#   scripts/include_check.sh [source directory]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# folder: the project headers it may include ("platform/*.h" are the headers
# at the top of platform/, the service headers, and "core/*.h" those of the
# model part; a trailing "/" a whole folder with its subfolders; anything else
# that one header).
declare -A darf=(
  [platform]="platform/*.h"
  [platform/fonts]="platform/*.h"
  [platform/common]="platform/*.h platform/common/ platform/fonts/"
  [platform/host]="platform/*.h platform/common/ platform/host/"
  [platform/sim]="platform/*.h platform/common/ platform/sim/"
  [lib]="platform/*.h lib/"
  [core]="platform/dos.h platform/cp437.h platform/gruppe.h core/*.h"
  [core/lauf]="platform/*.h lib/ core/*.h core/lauf/"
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
      */\*.h) if [[ $ziel == "${muster%\*.h}"*.h && $ziel != "${muster%\*.h}"*/* ]]; then return 0; fi ;;
      */) if [[ $ziel == "$muster"* ]]; then return 0; fi ;;
      *) if [[ $ziel == "$muster" ]]; then return 0; fi ;;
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
status=0
if [ ${#fehler[@]} -gt 0 ]; then
  echo "Includes against the direction of the layers (platform -> lib -> core -> programs):" >&2
  printf '%s\n' "${fehler[@]}" >&2
  status=1
fi

system='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl)\.h>|^[[:space:]]*#[[:space:]]*include[[:space:]]*<sys/'
fund=$(grep -rnE "$system" core lib taktboot taktwart taktdrift --include='*.cpp' --include='*.h' || true)
if [ -n "$fund" ]; then
  echo "System headers above platform/ (use the services of platform/dos.h):" >&2
  echo "$fund" >&2
  status=1
fi
# Calls up without an include: a name that lib/ or core/ declares at the
# global scope (a routine at the start of a line, an extern variable) and a
# source file of a layer above defines there, with the same parameters (an
# overload on other types is a routine of its own). Only the global scope
# counts: what a file keeps in a namespace or static is its own.
aufrufe=$(find lib core taktboot taktwart taktdrift -name '*.h' -o -name '*.cpp' | sort | xargs awk '
  function stufe(p) {
    if (p ~ /^lib\//) return 1
    if (p ~ /^core\/lauf\//) return 3
    if (p ~ /^core\//) return 2
    return 4
  }
  # The name before the first "(", unless an "=" comes first (an initialiser)
  # or the name is a member (Leser::zeichen).
  function routine(z,   k, g) {
    k = index(z, "("); g = index(z, "=")
    if (k == 0 || (g > 0 && g < k)) return ""
    z = substr(z, 1, k - 1)
    if (!match(z, /[A-Za-z_][A-Za-z0-9_]*$/)) return ""
    if (substr(z, RSTART - 1, 1) == ":") return ""
    return substr(z, RSTART)
  }
  # The parameter types of the first "(...)" on the line, names and defaults
  # dropped, blanks removed: "(const char* text, int ein = 0)" gives
  # "constchar*,int". "?" when the list goes on on the next line.
  function parameter(z,   k, i, c, tiefe, teil, teile, n, liste) {
    k = index(z, "(")
    tiefe = 0; teil = ""; n = 0
    for (i = k; i <= length(z); i++) {
      c = substr(z, i, 1)
      if (c == "(") { if (tiefe++ == 0) continue }
      else if (c == ")") { if (--tiefe == 0) break }
      if (c == "," && tiefe == 1) { teile[++n] = teil; teil = ""; continue }
      teil = teil c
    }
    if (tiefe != 0) return "?"
    teile[++n] = teil
    liste = ""
    for (i = 1; i <= n; i++) {
      t = teile[i]
      sub(/=.*/, "", t); sub(/^[ \t]+/, "", t); sub(/[ \t]+$/, "", t)
      if (t ~ /[ *&][A-Za-z_][A-Za-z0-9_]*$/) sub(/[A-Za-z_][A-Za-z0-9_]*$/, "", t)
      gsub(/[ \t]/, "", t)
      if (t == "void" && n == 1) t = ""
      liste = liste (i > 1 ? "," : "") t
    }
    return liste
  }
  # The declarators of a variable line: "int16_t x = 0, y = 0;" gives x and y.
  function variablen(z, art,   teile, n, i, t) {
    sub(/[;{].*$/, "", z)
    gsub(/\[[^]]*\]/, "", z)
    n = split(z, teile, ",")
    for (i = 1; i <= n; i++) {
      t = teile[i]
      sub(/=.*/, "", t)
      if (match(t, /[A-Za-z_][A-Za-z0-9_]*[ \t]*$/)) {
        t = substr(t, RSTART); gsub(/[ \t]/, "", t)
        merken(art, t, "-")
      }
    }
  }
  function merken(art, name, par,   n) {
    if (name == "") return
    if (art == "D") {
      n = ++decl_n[name]; decl_par[name, n] = par; decl_stufe[name, n] = s; decl_ort[name, n] = FILENAME ":" FNR
    } else {
      ++n_def; def_name[n_def] = name; def_par[n_def] = par; def_stufe[n_def] = s
      def_ort[n_def] = FILENAME ":" FNR
    }
  }
  FNR == 1 { tiefe = 0; s = stufe(FILENAME); kopf = FILENAME ~ /\.h$/ }
  /^namespace[^;]*\{/ { ++tiefe; next }
  /^\}[ \t]*\/\/ namespace/ { if (tiefe > 0) --tiefe; next }
  tiefe > 0 || /^[ \t}{#]/ || /^\/\// || /^$/ { next }
  /^(using|typedef|struct|enum|class|template|friend|return|namespace)[ <]/ || /(^|[ \]])static / { next }
  /^extern / {
    if (s < 4 && $0 ~ /;[ \t]*(\/\/.*)?$/) variablen(substr($0, 8), "D")
    next
  }
  {
    zeile = $0
    sub(/[ \t]*\/\/.*$/, "", zeile)
    ende = zeile ~ /;$/
    r = routine(zeile)
    if (r != "") {
      if (s < 4 && (kopf || ende)) merken("D", r, parameter(zeile))
      if (s > 1 && !kopf && !ende) merken("F", r, parameter(zeile))
    } else if (s > 1 && !kopf) {
      variablen(zeile, "F")
    }
  }
  END {
    for (i = 1; i <= n_def; i++) {
      name = def_name[i]
      for (j = 1; j <= decl_n[name]; j++) {
        p = decl_par[name, j]
        if (decl_stufe[name, j] < def_stufe[i] && (p == def_par[i] || p == "?" || def_par[i] == "?")) {
          print def_ort[i] ": defines " name ", which " decl_ort[name, j] " declares"
          break
        }
      }
    }
  }')
if [ -n "$aufrufe" ]; then
  echo "Calls up into a higher layer (pass what differs in, rather than a name the layer above must define):" >&2
  echo "$aufrufe" >&2
  status=1
fi
[ $status -eq 0 ] || exit 1
echo "include check: platform, lib, core, taktboot, taktwart, taktdrift include one way"
