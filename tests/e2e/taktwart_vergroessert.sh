#!/usr/bin/env bash
# The real taktwart in a window twice the picture's size (a 1400 x 1000 X
# server): the time dialog "/t", the time typed, and the pointer the program
# puts on "Starten" must stand there in the window's pixels, so that Enter, the
# click at the pointer, starts the clock. Runs as an unprivileged user with no
# time service to reach, so nothing can set this machine's clock.
#   tests/e2e/taktwart_vergroessert.sh BUILD_DIR
# Exit 77 (skipped) when Xvfb or xdotool are missing.
set -u

build=${1:?usage: taktwart_vergroessert.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-vergroessert
ppid_=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
}
zeigen() { e2e_zeigen "$arbeit/aus.txt"; }

e2e_kopieren "$build" taktwart
e2e_dat "2 5" >"$arbeit/taktwart.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi

e2e_xvfb 1400x1000x24
export DISPLAY=$anzeige

(cd "$arbeit" && exec "${als[@]}" ./taktwart /t </dev/null >"$arbeit/aus.txt" 2>&1) &
ppid_=$!
e2e_fenster "$ppid_"
eval "$(xdotool getwindowgeometry --shell "$fenster")"   # X, Y, WIDTH, HEIGHT
faktor=$((WIDTH / 640))
[ "$faktor" -eq 2 ] || fehler "expected a window of factor 2, got ${WIDTH}x${HEIGHT}"

# The pointer stays over the window, where the program may move it.
xdotool mousemove "$((X + 200))" "$((Y + 200))"
sleep 1
xdotool type --delay 80 "123456"
# "Starten" comes with the pointer on it: (575, 418) of the picture.
soll_x=$((X + 575 * faktor + faktor / 2))
soll_y=$((Y + 418 * faktor + faktor / 2))
for _ in $(seq 50); do
    eval "$(xdotool getmouselocation --shell)"   # X, Y of the pointer (overwrites the window's)
    if [ "$X" -eq "$soll_x" ] && [ "$Y" -eq "$soll_y" ]; then echo "ok"; exit 0; fi
    sleep 0.1
done
fehler "the pointer is at ($X, $Y), not on \"Starten\" at ($soll_x, $soll_y)"
