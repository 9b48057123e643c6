#!/usr/bin/env bash
# The idle settings screen does next to nothing: with the clocks and the drift
# display running and nobody at the window, taktwart makes at most 40 system
# calls a second (its sleeps, the clock's picture once a second), counted by
# strace over 5 s. The picture still comes at every second: in each second of
# the stretch a write to the display within the first tick after the edge
# (half a second allowed, for a loaded machine under strace).
#   taktwart_ruhe.sh BUILD_DIR      exit 0 = passed, 1 = failed, 77 = skipped
set -uo pipefail

build=${1:?usage: taktwart_ruhe.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool strace
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-ruhe
ppid_=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
}
zeigen() {
    e2e_zeigen "$arbeit/aus.txt"
    [ -f "$arbeit/strace.txt" ] && tail -n 20 "$arbeit/strace.txt"
}

e2e_kopieren "$build" taktwart
e2e_dat "2 5" 1 >"$arbeit/taktwart.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi
e2e_xvfb 1024x768x24
export DISPLAY=$anzeige

# strace starts the program (as the unprivileged user) and follows it.
(cd "$arbeit" && exec strace -f -qq -ttt -o "$arbeit/strace.txt" "${als[@]}" ./taktwart \
    </dev/null >"$arbeit/aus.txt" 2>&1) &
ppid_=$!
e2e_fenster "$ppid_"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
# An empty spot of the settings screen: no help text, no clock.
xdotool mousemove $((X + 400 * WIDTH / 640)) $((Y + 300 * HEIGHT / 480))
sleep 2   # drawn, and the pointer's events taken in

von=$(date +%s.%N)
sleep 5
bis=$(date +%s.%N)
kill -0 "$ppid_" 2>/dev/null || fehler "taktwart ended early"
# One line a call; a call that blocked shows once more as "resumed".
aufrufe=$(awk -v von="$von" -v bis="$bis" \
    '$2 >= von && $2 < bis && !/resumed>/ { n++ } END { printf "%.1f", n / (bis - von) }' "$arbeit/strace.txt")
echo "idle settings screen: $aufrufe system calls a second"
awk -v a="$aufrufe" 'BEGIN { exit !(a > 0 && a <= 40) }' || fehler "$aufrufe system calls a second, at most 40 expected"
# The whole seconds of the stretch without such a write.
fehlend=$(awk -v von="$von" -v bis="$bis" '
    $3 ~ /^writev\(/ && $2 >= von && $2 < bis && $2 - int($2) < 0.5 { s[int($2)] = 1 }
    END { for (t = int(von) + 1; t < int(bis); t++) if (!(t in s)) printf " %d", t }' "$arbeit/strace.txt")
[ -z "$fehlend" ] || fehler "no picture just after the second edge at$fehlend"
echo "ok"
