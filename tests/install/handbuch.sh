#!/usr/bin/env bash
# The man pages as this build made them, in both languages: English in
# BUILD_DIR/doc (installed in man/manN), German in BUILD_DIR/doc/de (man/de/manN),
# each from its own scdoc sources (doc/en/*.scd, doc/*.scd):
#   - the same pages in both languages;
#   - the header's five fields: name, section, the release's date in the
#     language's form ("25 December 2026", "25. Dezember 2026", the same day in
#     both), "TAKTWART VERSION" with the version of this build, and the manual's
#     name (section 1 "User Commands" / "Benutzerbefehle", 8 "System
#     Administration" / "System-Verwaltung");
#   - the section names of the language in Debian's order, none of the other;
#   - each page names the other two programs with their installed sections,
#     and its page in the other language;
#   - the environment variables the programs read, where they matter;
#   - the files: the state directory this build was configured with, the
#     record, and what else the program reads or writes (the hardware clock);
#   - rendered at 80 columns, no word is broken by hyphenation;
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
version=$(cache CMAKE_PROJECT_VERSION)
[ -n "$version" ] || { echo "FAIL: no project version in $build/CMakeCache.txt"; exit 1; }
fehler() { echo "FAIL ($sprache/$seite): $*"; exit 1; }
arbeit=$(mktemp -d /tmp/taktwart-handbuch-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT

declare -A abschnitt=([taktboot]=8 [taktwart]=8 [taktdrift]=1)
declare -A variablen=(
  [taktboot]="TAKTBOOT_TASTENFRIST TAKTWART_TIMEDATE_BUS TERM"
  [taktwart]="DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER TAKTBOOT_TASTENFRIST TAKTWART_TIMEDATE_BUS"
  [taktdrift]="TZ"
)
# Files beside the state directory's, as the pages name them.
declare -A weitere_dateien=(
  [taktboot]="/taktboot.INI /taktboot.service /dev/rtc0 /etc/adjtime"
  [taktwart]="/applications/taktwart.desktop /apps/taktwart.png /dev/rtc0"
  [taktdrift]=""
)
declare -A titel_soll=(
  [en]="NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|ENVIRONMENT|FILES|EXAMPLES|AUTHORS|REPORTING BUGS|SEE ALSO"
  [de]="BEZEICHNUNG|ÜBERSICHT|BESCHREIBUNG|OPTIONEN|EXIT-STATUS|UMGEBUNGSVARIABLEN|DATEIEN|BEISPIELE|AUTOREN|FEHLER MELDEN|SIEHE AUCH"
)
declare -A handbuch_1=([en]="User Commands" [de]=Benutzerbefehle)
declare -A handbuch_8=([en]="System Administration" [de]=System-Verwaltung)
declare -A datum_muster=(
  [en]='^([0-9]{1,2}) (January|February|March|April|May|June|July|August|September|October|November|December) ([0-9]{4})$'
  [de]='^([0-9]{1,2})\. (Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) ([0-9]{4})$'
)
declare -A andere=([en]=de [de]=en)
declare -A verzeichnis=([en]=doc [de]=doc/de)
declare -A quellen=([en]=doc/en [de]=doc)
declare -A umgebung_titel=([en]=ENVIRONMENT [de]=UMGEBUNGSVARIABLEN)
declare -A dateien_titel=([en]=FILES [de]=DATEIEN)
declare -A beispiele_titel=([en]=EXAMPLES [de]=BEISPIELE)
declare -A tag_jahr=()

sprache=all seite=all
namen_en=$(cd "$quelle/doc/en" && ls -- *.scd)
namen_de=$(cd "$quelle/doc" && ls -- *.scd)
[ "$namen_en" = "$namen_de" ] || fehler "not the same pages: English $namen_en, German $namen_de"

n=0
for sprache in en de; do
  for q in "$quelle/${quellen[$sprache]}"/*.scd; do
    seite=$(basename "$q" .scd)
    name=${seite%.*}
    teil=${seite##*.}
    roh=$build/${verzeichnis[$sprache]}/$seite
    [ -f "$roh" ] || fehler "not built: $roh"
    # scdoc's zero-width marks after full stops are no part of the text.
    datei=$arbeit/$sprache.$seite
    sed 's/\\&//g' "$roh" >"$datei"
    [ "${abschnitt[$name]:-}" = "$teil" ] || fehler "section $teil, expected ${abschnitt[$name]:-none}"

    # .TH "name" "section" "date" "source" "manual"
    kopf=$(grep -m1 '^\.TH ' "$datei")
    [[ $kopf =~ ^\.TH\ \"$name\"\ \"$teil\"\ \"([^\"]+)\"\ \"TAKTWART\ ([^\"]+)\"\ \"([^\"]+)\"$ ]] || fehler "header: $kopf"
    datum=${BASH_REMATCH[1]}
    [ "${BASH_REMATCH[2]}" = "$version" ] || fehler "version ${BASH_REMATCH[2]}, the build's is $version"
    if [ "$teil" = 1 ]; then handbuch=${handbuch_1[$sprache]}; else handbuch=${handbuch_8[$sprache]}; fi
    [ "${BASH_REMATCH[3]}" = "$handbuch" ] || fehler "manual \"${BASH_REMATCH[3]}\", expected \"$handbuch\""
    [[ $datum =~ ${datum_muster[$sprache]} ]] || fehler "date \"$datum\" not in the language's form"
    tag_jahr[$seite.$sprache]="${BASH_REMATCH[1]} ${BASH_REMATCH[3]}"
    if [ "$sprache" = de ]; then
      [ "${tag_jahr[$seite.de]}" = "${tag_jahr[$seite.en]}" ] || fehler "dated $datum, the English page ${tag_jahr[$seite.en]}"
    fi

    # The sections, in order; nothing else at that level.
    titel=$(sed -n 's/^\.SH //p' "$datei" | sed 's/^"\(.*\)"$/\1/' | paste -sd '|')
    [ "$titel" = "${titel_soll[$sprache]}" ] || fehler "sections: $titel"

    # The other two programs, with their sections, and no wrong section;
    # the page in the other language.
    for anderer in "${!abschnitt[@]}"; do
      [ "$anderer" = "$name" ] && continue
      grep -qF "\\fB$anderer\\fR(${abschnitt[$anderer]})" "$datei" || fehler "does not name $anderer(${abschnitt[$anderer]})"
    done
    ! grep -oE '\\fBtakt(boot|wart|drift)\\fR\([0-9]\)' "$datei" | grep -vE 'taktboot\\fR\(8\)|taktwart\\fR\(8\)|taktdrift\\fR\(1\)' \
      || fehler "names a program in a wrong section"
    grep -qF "\\fBman -L ${andere[$sprache]} $teil $name\\fR" "$datei" || fehler "does not name its page in ${andere[$sprache]}"

    # The variables, in the section for them.
    umgebung=$(sed -n "/^\\.SH ${umgebung_titel[$sprache]}/,/^\\.SH /p" "$datei")
    for v in ${variablen[$name]}; do
      grep -qF "$v" <<<"$umgebung" || fehler "${umgebung_titel[$sprache]} lacks $v"
    done

    # The files: the configured state directory, the record, the others.
    dateien=$(sed -n "/^\\.SH ${dateien_titel[$sprache]}/,/^\\.SH /p" "$datei")
    if [ -n "$zustand" ]; then
      grep -qF "$zustand/taktwart.DAT" <<<"$dateien" || fehler "FILES lacks $zustand/taktwart.DAT"
      grep -qF "$zustand/taktwart.LOG" <<<"$dateien" || fehler "FILES lacks $zustand/taktwart.LOG"
      if [ "$zustand" != /var/lib/taktwart ]; then
        ! sed "s|$zustand||g" "$datei" | grep -qF /var/lib/taktwart || fehler "names /var/lib/taktwart, configured: $zustand"
      fi
    fi
    for d in ${weitere_dateien[$name]}; do
      grep -qF -- "$d" <<<"$dateien" || fehler "FILES lacks $d"
    done
    ! grep -q '@[A-Z_]*@' "$datei" || fehler "unfilled: $(grep -o '@[A-Z_]*@' "$datei" | head -n 1)"
    [ "$(sed -n "/^\\.SH ${beispiele_titel[$sprache]}/,/^\\.SH /p" "$datei" | grep -c '^\.nf')" -ge 1 ] || fehler "no example"

    # Rendered at 80 columns (a line of 78 or 80), a word split by
    # hyphenation ends its line with a hyphenation hyphen, U+2010; breaks
    # after a hyphen that is written stay.
    for laenge in 78 80; do
      getrennt=$(groff -k -man -Tutf8 -P-c -rLL=${laenge}n "$roh" 2>/dev/null | grep -n $'\u2010$' || true)
      [ -z "$getrennt" ] || fehler "hyphenated at a line of $laenge: $getrennt"
    done

    warnungen=$(groff -ww -k -man -Tutf8 -z "$roh" 2>&1)
    [ -z "$warnungen" ] || fehler "groff: $warnungen"
    n=$((n + 1))
  done
done
sprache=all seite=all
[ "$n" -eq 6 ] || fehler "$n pages, expected taktboot(8), taktwart(8), taktdrift(1) in English and German"
echo "man pages: $n checked, English and German (state directory ${zustand:-beside the programs}, version $version)"
