#!/usr/bin/env bash
# The man pages as this build made them (BUILD_DIR/doc), in Debian's German form:
#   - the header's five fields: name, section, date, "TAKTWART 4.00" and the
#     manual's German name (section 1 "Benutzerbefehle", 8 "System-Verwaltung");
#   - the German section names in Debian's order, no English one;
#   - each page names the other two with their installed sections;
#   - the environment variables the programs read, where they matter;
#   - the state directory this build was configured with and the record;
#   - groff -ww renders each page without a warning.
# Usage: handbuch.sh BUILD_DIR SOURCE_DIR      (exit 77 = skipped)
set -euo pipefail

build=$(cd "${1:?build directory}" && pwd)
quelle=$(cd "${2:?source directory}" && pwd)
command -v groff >/dev/null || { echo "groff missing: skipped"; exit 77; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
scdoc=$(cache TAKTWART_SCDOC)
[ -n "$scdoc" ] && [ "${scdoc%NOTFOUND}" = "$scdoc" ] || { echo "no scdoc, no man pages: skipped"; exit 77; }
zustand=$(cache TAKTWART_STATE_DIR)
fehler() { echo "FAIL ($seite): $*"; exit 1; }
arbeit=$(mktemp -d /tmp/taktwart-handbuch-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT

declare -A abschnitt=([taktboot]=8 [taktwart]=8 [taktdrift]=1)
declare -A variablen=(
  [taktboot]="TAKTBOOT_TASTENFRIST TAKTWART_TIMEDATE_BUS TERM"
  [taktwart]="DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER TAKTBOOT_TASTENFRIST TAKTWART_TIMEDATE_BUS"
  [taktdrift]="TZ"
)
deutsch=(BEZEICHNUNG "ÜBERSICHT" BESCHREIBUNG OPTIONEN EXIT-STATUS UMGEBUNGSVARIABLEN DATEIEN BEISPIELE "SIEHE AUCH")

n=0
for q in "$quelle"/doc/*.scd; do
  seite=$(basename "$q" .scd)
  name=${seite%.*}
  teil=${seite##*.}
  roh=$build/doc/$seite
  [ -f "$roh" ] || fehler "not built: $roh"
  # scdoc's zero-width marks after full stops are no part of the text.
  datei=$arbeit/$seite
  sed 's/\\&//g' "$roh" >"$datei"
  [ "${abschnitt[$name]:-}" = "$teil" ] || fehler "section $teil, expected ${abschnitt[$name]:-none}"

  # .TH "name" "section" "date" "source" "manual"
  kopf=$(grep -m1 '^\.TH ' "$datei")
  [[ $kopf =~ ^\.TH\ \"$name\"\ \"$teil\"\ \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\ \"TAKTWART\ 4\.00\"\ \"([^\"]+)\"$ ]] \
    || fehler "header: $kopf"
  if [ "$teil" = 1 ]; then handbuch=Benutzerbefehle; else handbuch=System-Verwaltung; fi
  [ "${BASH_REMATCH[1]}" = "$handbuch" ] || fehler "manual \"${BASH_REMATCH[1]}\", expected \"$handbuch\""

  # The sections, in order; nothing else at that level.
  mapfile -t titel < <(sed -n 's/^\.SH //p' "$datei" | sed 's/^"\(.*\)"$/\1/')
  [ "${titel[*]}" = "${deutsch[*]}" ] || fehler "sections: ${titel[*]}"
  ! grep -qE '^\.S[HS] "?(NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|RETURN VALUE|ENVIRONMENT|FILES|EXAMPLES?|SEE ALSO)"?$' "$datei" \
    || fehler "an English section name"

  # The other two programs, with their sections, and no wrong section.
  for anderer in "${!abschnitt[@]}"; do
    [ "$anderer" = "$name" ] && continue
    grep -qF "\\fB$anderer\\fR(${abschnitt[$anderer]})" "$datei" || fehler "does not name $anderer(${abschnitt[$anderer]})"
  done
  ! grep -oE '\\fBtakt(boot|wart|drift)\\fR\([0-9]\)' "$datei" | grep -vE 'taktboot\\fR\(8\)|taktwart\\fR\(8\)|taktdrift\\fR\(1\)' \
    || fehler "names a program in a wrong section"

  # The variables, in the section for them.
  umgebung=$(sed -n '/^\.SH UMGEBUNGSVARIABLEN/,/^\.SH /p' "$datei")
  for v in ${variablen[$name]}; do
    grep -qF "$v" <<<"$umgebung" || fehler "UMGEBUNGSVARIABLEN lacks $v"
  done

  # The files: the configured state directory, the record.
  dateien=$(sed -n '/^\.SH DATEIEN/,/^\.SH /p' "$datei")
  if [ -n "$zustand" ]; then
    grep -qF "$zustand/taktwart.DAT" <<<"$dateien" || fehler "DATEIEN lacks $zustand/taktwart.DAT"
    grep -qF "$zustand/taktwart.LOG" <<<"$dateien" || fehler "DATEIEN lacks $zustand/taktwart.LOG"
    if [ "$zustand" != /var/lib/taktwart ]; then
      ! sed "s|$zustand||g" "$datei" | grep -qF /var/lib/taktwart || fehler "names /var/lib/taktwart, configured: $zustand"
    fi
  fi
  ! grep -q '@[A-Z_]*@' "$datei" || fehler "unfilled: $(grep -o '@[A-Z_]*@' "$datei" | head -n 1)"
  grep -q '^\.SH BEISPIELE' "$datei" && [ "$(sed -n '/^\.SH BEISPIELE/,/^\.SH /p' "$datei" | grep -c '^\.nf')" -ge 1 ] \
    || fehler "no example"

  warnungen=$(groff -ww -k -man -Tutf8 -z "$roh" 2>&1)
  [ -z "$warnungen" ] || fehler "groff: $warnungen"
  n=$((n + 1))
done
[ "$n" -eq 3 ] || { seite=all; fehler "$n pages, expected taktboot(8), taktwart(8), taktdrift(1)"; }
echo "man pages: $n checked (state directory ${zustand:-beside the programs})"
