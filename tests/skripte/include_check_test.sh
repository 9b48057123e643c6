#!/usr/bin/env bash
# scripts/include_check.sh on a small scratch tree: clean, it passes; each
# include against the direction of the layers, a system header above
# platform/, or a name that a lower layer declares and a higher one defines
# (a call up without an include) makes it fail and name the file.
#   tests/skripte/include_check_test.sh SOURCE_DIR
set -euo pipefail
pruefer="$1/scripts/include_check.sh"
baum=$(mktemp -d)
trap 'rm -rf "$baum"' EXIT

schreiben() {
  mkdir -p "$baum/$(dirname "$1")"
  printf '%s\n' "${@:2}" >"$baum/$1"
}
# One file per layer, each including what its layer may.
schreiben platform/dos.h '#pragma once'
schreiben platform/common/konsole.cpp '#include "platform/dos.h"' '#include "platform/common/textbild.h"'
schreiben platform/host/uhr.cpp '#include <unistd.h>' '#include "platform/common/textbild.h"'
schreiben platform/sim/maschine.cpp '#include "platform/sim/maschine.h"' '#include "platform/dos.h"'
schreiben lib/fenster.cpp '#include "lib/fenster.h"' '#include "platform/dos.h"'
schreiben lib/schalter.h '#pragma once' 'void button(int lks, int oben, int rts, int unten, const char* text, int ein);'
schreiben core/kalender.cpp '#include "core/kalender.h"' '#include "core/programm.h"' '#include "platform/cp437.h"'
schreiben core/programm.h '#pragma once' '#include "core/datensatz.h"' 'extern UhrDaten uhr_daten;' \
  'extern const Programm programm;  // no core file defines it'
schreiben core/abbruch.h '#pragma once' 'enum class Abbruch { keiner };' '[[noreturn]] void abbrechen(Abbruch grund);'
schreiben core/lauf/automatik.h '#pragma once' '#include "core/abbruch.h"' \
  'Ergebnis<Lauf> automatik(int lm, int lt, int lj,' '                         Datumsdialog datum_eingeben);' \
  'int16_t automatik_datum_eingeben();  // nor this one'
schreiben core/lauf/automatik.cpp '#include "core/lauf/journal.h"' '#include "core/kalender.h"' \
  '#include "lib/fenster.h"' '#include "platform/dos.h"' \
  'Ergebnis<Lauf> automatik(int lm, int lt, int lj, Datumsdialog datum_eingeben) {' '    return {};' '}'
# A program may keep a routine of that name to itself, or overload a kit's
# routine on other types.
schreiben taktboot/taktboot.cpp '#include "taktboot/dialoge.h"' '#include "core/lauf/journal.h"' \
  '#include "lib/fenster.h"' 'namespace {' 'int16_t automatik_datum_eingeben() { return 0; }' '}  // namespace'
schreiben taktboot/main_host.cpp '#include "platform/host/host.h"'
schreiben taktwart/main_sim.cpp '#include "platform/sim/sim.h"'
schreiben taktwart/layout.cpp '#include "lib/schalter.h"' \
  'void button(const Rechteck& r, const char* text, int ein) { button(r.lks, r.oben, r.rts, r.unten, text, ein); }'
schreiben taktdrift/taktdrift.cpp '#include "core/protokoll.h"'
bash "$pruefer" "$baum" >/dev/null || { echo "FAIL: the clean tree is refused" >&2; exit 1; }

# file with the wrong include | include line
faelle=(
  'lib/maus.cpp|#include "core/journal.h"'
  'lib/schalter.cpp|#include "taktwart/layout.h"'
  'core/kalender.cpp|#include "taktboot/dialoge.h"'
  'core/kalender.cpp|#include "core/lauf/journal.h"'
  'core/protokoll.cpp|#include "lib/fenster.h"'
  'core/sowi.cpp|#include "platform/graphics.h"'
  'core/lauf/automatik.cpp|#include "taktboot/taktboot.h"'
  'taktboot/taktboot.cpp|int16_t automatik_datum_eingeben() { return 0; }'
  'taktwart/ober2.cpp|const Programm programm = Programm::graphik;'
  'taktdrift/taktdrift.cpp|UhrDaten uhr_daten;'
  'core/lauf/ende.cpp|void abbrechen(Abbruch grund) {'
  'taktwart/layout.cpp|void button(int lks, int oben, int rts, int unten, const char* text, int ein) {'
  'platform/common/anhang.cpp|#include "lib/fenster.h"'
  'platform/dos.h|#include "core/programm.h"'
  'platform/common/grafik.cpp|#include "platform/host/sdl_fenster.h"'
  'platform/sim/script.cpp|#include "platform/host/intern.h"'
  'taktboot/dialoge.cpp|#include "taktwart/ober2.h"'
  'taktdrift/bild.cpp|#include "platform/common/grafik_intern.h"'
  'taktwart/bild.cpp|#include "platform/sim/sim.h"'
  'core/datei.cpp|#include <unistd.h>'
  'lib/uhren.cpp|  #  include <sys/time.h>'
)
fehlschlaege=0
for fall in "${faelle[@]}"; do
  datei=${fall%%|*}
  zeile=${fall#*|}
  alt=""
  [ -f "$baum/$datei" ] && alt=$(cat "$baum/$datei")
  schreiben "$datei" "$zeile"
  if ausgabe=$(bash "$pruefer" "$baum" 2>&1); then
    echo "FAIL: $datei with '$zeile' passes" >&2
    fehlschlaege=$((fehlschlaege + 1))
  elif [[ $ausgabe != *"$datei:"* ]]; then
    echo "FAIL: $datei with '$zeile': the message does not name the file: $ausgabe" >&2
    fehlschlaege=$((fehlschlaege + 1))
  fi
  if [ -n "$alt" ]; then printf '%s\n' "$alt" >"$baum/$datei"; else rm "$baum/$datei"; fi
done
[ "$fehlschlaege" -eq 0 ] || exit 1
echo "include check: the clean tree passes, ${#faelle[@]} wrong includes and calls up are refused"
