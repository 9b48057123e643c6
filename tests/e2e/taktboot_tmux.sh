#!/usr/bin/env bash
# The real taktboot in a real terminal (tmux), as a person would use it, run
# as an unprivileged user so that it can never set this machine's clock:
#   1. first run in an empty directory: welcome window, then the prompt for
#      the correction value, answered with 2.5;
#   2. a boot one day later must set the clock, is refused, says so and ends
#      with exit code 9, the DAT file untouched.
# Usage: taktboot_tmux.sh BUILD_DIR     (exit 77 = skipped)
set -euo pipefail

build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_braucht tmux
e2e_gebaut "$build" taktboot

e2e_verzeichnis taktboot-e2e
dir=$arbeit
sock="taktboot-e2e-$$"
aufraeumen() {
  tmux -L "$sock" kill-server 2>/dev/null || true
}
chmod 0777 "$dir"
# The program keeps its DAT and INI files beside itself.
e2e_kopieren "$build" taktboot

zeigen() {
  echo "--- screen ---"
  tmux -L "$sock" capture-pane -p -t "$sitzung" 2>/dev/null || true
}

# Waits up to 10 s until the screen shows the text.
warten_auf() { e2e_tmux_zeigt "$sock" "$sitzung" "$1" 10 || fehler "the screen never showed: $1"; }

# Waits up to 10 s for the exit status the session writes.
status_von() { e2e_status_datei "$dir/status" 10 || fehler "taktboot did not end"; }

# Each run gets a session of its own in the one tmux server.
lauf=0
starten() {
  rm -f "$dir/status"
  lauf=$((lauf + 1))
  sitzung="lauf$lauf"
  tmux -L "$sock" new-session -d -s "$sitzung" -x 80 -y 25 \
    "cd '$dir' && ${als[*]} ./taktboot; echo \$? > '$dir/status'; sleep 600"
}

# 1. First run.
starten
warten_auf "Willkommen zum Programm TAKTWART.EXE (Direkt-Version)."
warten_auf "--- Taste ---"
warten_auf "Hinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei."
[ -f "$dir/taktboot.DAT" ] || fehler "no DAT file after the welcome window"
[ -f "$dir/taktboot.INI" ] && [ ! -s "$dir/taktboot.INI" ] || fehler "no empty INI file"
tmux -L "$sock" send-keys -t "$sitzung" x
warten_auf "Der Korrekturwert fehlt. Bitte eingeben ..."
tmux -L "$sock" send-keys -t "$sitzung" 2 . 5
warten_auf "Ab morgen wird der eben eingegebene Korrekturwert benutzt."
[ "$(status_von)" = 1 ] || fehler "first run: exit status $(cat "$dir/status"), expected 1"
grep -q $'^Grundwert           2 5 \r$' "$dir/taktboot.DAT" || fehler "base value not saved"
[ "$(wc -l < "$dir/taktboot.DAT")" = 15 ] || fehler "DAT file without fifteen lines"

# 2. The last run was yesterday: the correction must set the clock.
gestern=$(date -d yesterday '+%-d %-m %Y')
sed -i "2s/.*/$(printf '%-20s' Datum)$gestern \r/" "$dir/taktboot.DAT"
cp "$dir/taktboot.DAT" "$dir/vorher.DAT"
starten
warten_auf "alte Systemzeit:"
warten_auf "Die Systemuhr darf nicht gestellt werden (keine Berechtigung)."
[ "$(status_von)" = 9 ] || fehler "refused clock: exit status $(cat "$dir/status"), expected 9"
cmp -s "$dir/taktboot.DAT" "$dir/vorher.DAT" || fehler "the DAT file changed although the clock was not set"
if tmux -L "$sock" capture-pane -p -t "$sitzung" | grep -qF "korrigierte Systemzeit"; then
  fehler "a refused setting was reported as a correction"
fi

echo "ok"
