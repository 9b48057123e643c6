#!/usr/bin/env bash
# The idle screens of taktwart against the floor: a bare loop that only sleeps
# from tick to tick of the old clock (takt-leer), running in the same stretch.
# Wake-ups (voluntary context switches, /proc) and system calls (strace)
# a second, each as a ratio to the bare loop's:
#   settings  the settings screen, clocks and drift display running, nobody at
#             the window: it wakes once a second, at the tick after the edge,
#             and then shows the new second (a write to the display within
#             that second's first half, half a second allowed for a loaded
#             machine under strace); the stretch holds a full or half minute,
#             where the drift display is drawn again (its pointer query is a
#             polling point inside the pass) and the second after it must
#             still come at its edge;
#   dialog    taktwart /t, the time dialog's blinking field: a blink is one
#             present with no round trip to the X server and no read of the
#             connection (a wait, the server's writability, the write), and no
#             more asking.
#   taktwart_ruhe.sh BUILD_DIR      exit 0 = passed, 1 = failed, 77 = skipped
set -uo pipefail

build=${1:?usage: taktwart_ruhe.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool strace
e2e_gebaut "$build" taktwart takt-leer

e2e_verzeichnis taktwart-ruhe
ppid_=""
leer=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
    [ -n "$leer" ] && kill "$leer" 2>/dev/null
}
zeigen() {
    e2e_zeigen "$arbeit/aus.txt"
    [ -f "$arbeit/strace.txt" ] && tail -n 20 "$arbeit/strace.txt"
}

e2e_kopieren "$build" taktwart takt-leer
e2e_dat "2 5" 1 >"$arbeit/taktwart.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi
e2e_xvfb 1024x768x24
export DISPLAY=$anzeige

wecken() { { cat /proc/"$1"/task/*/status 2>/dev/null || true; } | awk '$1 == "voluntary_ctxt_switches:" { n += $2 } END { print n + 0 }'; }
quote() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.2f", (y > 0 ? x / y : 99) }'; }
hoechstens() { awk -v q="$1" -v b="$2" 'BEGIN { exit !(q <= b) }'; }

# fall NAME WAKE_BOUND CALL_BOUND [ARGUMENT]: taktwart (with the argument)
# beside the bare loop: the wake-ups of both over 4 s, then (strace stops a
# process at every call) their system calls over 4 s, taktwart's with their
# times in strace.txt, from $s_von to $s_bis.
fall() {
    local name=$1 gw=$2 ga=$3
    shift 3
    fall=$name
    rm -f "$arbeit/strace.txt" "$arbeit/leer.txt"
    (cd "$arbeit" && exec "${als[@]}" ./taktwart "$@" </dev/null >"$arbeit/aus.txt" 2>&1) &
    ppid_=$!
    e2e_fenster "$ppid_"
    eval "$(xdotool getwindowgeometry --shell "$fenster")"
    # An empty spot of the settings screen: no help text, no clock.
    xdotool mousemove $((X + 400 * WIDTH / 640)) $((Y + 300 * HEIGHT / 480))
    # The settings screen: the system calls' stretch (6 s on) begins at a
    # full or half minute.
    if [ "$name" = settings ]; then
        while [ $((10#$(date +%S) % 30)) -ne 24 ]; do sleep 0.2; done
    fi
    "${als[@]}" "$arbeit/takt-leer" 12 &
    leer=$!
    sleep 2   # drawn, and the pointer's events taken in
    local p0 p1 l0 l1
    p0=$(wecken "$ppid_"); l0=$(wecken "$leer")
    sleep 4
    p1=$(wecken "$ppid_"); l1=$(wecken "$leer")
    kill -0 "$ppid_" 2>/dev/null || fehler "taktwart ended early"
    s_von=$(date +%s.%N)
    timeout -s INT 4 strace -f -qq -ttt -p "$ppid_" -o "$arbeit/strace.txt" &
    local st=$!
    timeout -s INT 4 strace -c -f -qq -p "$leer" -o "$arbeit/leer.txt"
    wait "$st"
    s_bis=$(date +%s.%N)
    kill "$leer" 2>/dev/null
    wait "$leer" 2>/dev/null
    leer=""
    local pa la qw qa
    # One line a call; a call that blocked shows once more as "resumed".
    pa=$(awk '!/resumed>/ && $3 ~ /^[a-z_0-9]+\(/ { n++ } END { print n + 0 }' "$arbeit/strace.txt")
    la=$(awk '$NF == "total" { n = $4 } END { print n + 0 }' "$arbeit/leer.txt")
    qw=$(quote $((p1 - p0)) $((l1 - l0)))
    qa=$(quote "$pa" "$la")
    echo "$name: wake-ups ${qw}x the bare loop's ($((p1 - p0)) and $((l1 - l0)) in 4 s), system calls ${qa}x ($pa and $la in 4 s)"
    hoechstens "$qw" "$gw" || fehler "wake-ups ${qw}x the bare loop's, at most ${gw}x expected"
    hoechstens "$qa" "$ga" || fehler "system calls ${qa}x the bare loop's, at most ${ga}x expected"
}

fall settings 0.15 0.5
# The whole seconds of the stretch without a write to the display just after the edge.
fehlend=$(awk -v von="$s_von" -v bis="$s_bis" '
    $3 ~ /^writev\(/ && $2 - int($2) < 0.5 { s[int($2)] = 1 }
    END { for (t = int(von) + 1; t < int(bis); t++) if (!(t in s)) printf " %d", t }' "$arbeit/strace.txt")
[ -z "$fehlend" ] || fehler "no picture just after the second edge at$fehlend"
kill "$ppid_" 2>/dev/null
wait "$ppid_" 2>/dev/null
ppid_=""

fall dialog 0.5 1.7 /t
echo "ok"
