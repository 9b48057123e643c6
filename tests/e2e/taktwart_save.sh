#!/usr/bin/env bash
# One run of the real graphical program in an X server, as a person would use
# it: type a base value, step it once with the up arrow, end with "Beenden"
# (right button) and "Ja", and check the DAT file it saved. Everything runs as
# nobody, in a scratch directory of its own; the clock is never set.
#   taktwart_save.sh BUILD_DIR      exit 0 = passed, 1 = failed, 77 = skipped
set -uo pipefail

build=${1:?usage: taktwart_save.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-save
prog_pid=""
aufraeumen() {
    [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
}

zeigen() { e2e_zeigen "$arbeit/stderr"; }

e2e_kopieren "$build" taktwart
# A settled DAT file, so that no first-run window waits in the terminal.
e2e_dat "0 0" >"$arbeit/taktwart.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi

e2e_xvfb 640x480x24
export DISPLAY=$anzeige

(cd "$arbeit" && exec "${als[@]}" \
    env DISPLAY="$DISPLAY" HOME="$arbeit" ./taktwart </dev/null >"$arbeit/stdout" 2>"$arbeit/stderr") &
prog_pid=$!

e2e_fenster "$prog_pid"
sleep 0.5

# The window shows 640 x 480 scaled by a whole factor.
breite=$(xdotool getwindowgeometry "$fenster" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
faktor=$(( ${breite:-640} / 640 ))
[ "$faktor" -ge 1 ] || faktor=1

# A press held like a person's (the program looks at the button's state).
klick() {
    xdotool mousemove --window "$fenster" $(( $1 * faktor )) $(( $2 * faktor ))
    sleep 0.1
    xdotool mousedown "${3:-1}"
    sleep 0.05
    xdotool mouseup "${3:-1}"
    sleep 0.6
}

klick 280 135                 # the base value field
xdotool type --delay 400 "12,5"
sleep 1
klick 340 127                 # ▲ once: 12,6
klick 600 300 3               # right button: exit, asks "speichern?"
klick 140 422                 # "Ja"

e2e_ende_abwarten "$prog_pid" 5 || fehler "the program did not end after \"Ja\""
status=$e2e_status
prog_pid=""
[ "$status" -eq 0 ] || fehler "exit status $status"

zeile=$(sed -n '11p' "$arbeit/taktwart.DAT")
[ "$zeile" = $'Grundwert           12 6 \r' ] || fehler "Grundwert line is '$zeile'"
[ "$(wc -l <"$arbeit/taktwart.DAT")" -eq 15 ] || fehler "the DAT file does not have 15 lines"
[ "$(grep -c $'\r$' "$arbeit/taktwart.DAT")" -eq 15 ] || fehler "the DAT lines do not end in CR LF"
echo "ok: saved Grundwert 12,6"
exit 0
