#!/usr/bin/env bash
# scripts/include_check.sh on a small scratch tree: clean, it passes; each
# include against the direction of the layers, or a system header above
# platform/, makes it fail and name the file.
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
schreiben core/automatik.cpp '#include "core/journal.h"' '#include "lib/fenster.h"' '#include "platform/dos.h"'
schreiben taktboot/taktboot.cpp '#include "taktboot/dialoge.h"' '#include "core/journal.h"' '#include "lib/fenster.h"'
schreiben taktboot/main_host.cpp '#include "platform/host/host.h"'
schreiben taktwart/main_sim.cpp '#include "platform/sim/sim.h"'
schreiben taktdrift/taktdrift.cpp '#include "core/protokoll.h"'
bash "$pruefer" "$baum" >/dev/null || { echo "FAIL: the clean tree is refused" >&2; exit 1; }

# file with the wrong include | include line
faelle=(
  'lib/maus.cpp|#include "core/journal.h"'
  'lib/schalter.cpp|#include "taktwart/layout.h"'
  'core/kalender.cpp|#include "taktboot/dialoge.h"'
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
echo "include check: the clean tree passes, ${#faelle[@]} wrong includes are refused"
