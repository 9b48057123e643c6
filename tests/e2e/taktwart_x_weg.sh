#!/usr/bin/env bash
# The X server goes away under the running taktwart (Xvfb killed while the
# settings screen is open), run as an unprivileged user, once with standard
# output to a file and once in a real terminal (tmux). The program must end
# with exit code 9 and its German message, no message of the X library, the
# settings file untouched, and the terminal back in its own mode.
#   tests/e2e/taktwart_x_weg.sh BUILD_DIR
# Exit 77 (skipped) when Xvfb, xdotool or tmux are missing.
set -u

build=${1:?usage: taktwart_x_weg.sh BUILD_DIR}
for werkzeug in Xvfb xdotool tmux; do
    command -v "$werkzeug" >/dev/null 2>&1 || { echo "skipped: $werkzeug missing"; exit 77; }
done
[ -x "$build/taktwart" ] || { echo "no $build/taktwart"; exit 1; }

als=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null 2>&1 || { echo "skipped: setpriv missing"; exit 77; }
    als=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

arbeit=$(mktemp -d /tmp/taktwart-xweg-XXXXXX)
sock="xweg-$$"
xpid=""
ppid_=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    tmux -L "$sock" kill-server 2>/dev/null
    wait 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

fall=""
fehler() {
    echo "FAIL ($fall): $*"
    for f in aus.txt err.txt; do [ -f "$arbeit/$f" ] && sed "s/^/  $f: /" "$arbeit/$f"; done
    exit 1
}

cp "$build/taktwart" "$arbeit/taktwart"
# A settled settings file of today, so that no first-run window waits for a key.
heute_t=$(date +%-d); heute_m=$(date +%-m); heute_j=$(date +%Y)
printf '%-20s%s \r\n' \
    Zeit "0 0 0" Datum "$heute_t $heute_m $heute_j" Wochentag 0 Umstelltag "30 3 1997" \
    sw-Kennung 0 Sommermonat 10 Automatik.ein/aus 0 Manuell-Intervall 1 \
    Manuell-Monat "$heute_m" Manuell.ein/aus 0 Grundwert "2 5" Zusatzwert 0 \
    Abweichung.ein/aus 0 Ref.Stunde/Minute "12 0" Ohne.Anzeige 0 >"$arbeit/taktwart.DAT"
cp "$arbeit/taktwart.DAT" "$arbeit/vorher.DAT"
chmod 755 "$arbeit"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi

meldung="Die Verbindung zur graphischen Anzeige ist abgebrochen."

x_starten() {
    rm -f "$arbeit/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
    xpid=$!
    for _ in $(seq 100); do [ -s "$arbeit/display" ] && break; sleep 0.05; done
    [ -s "$arbeit/display" ] || fehler "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$arbeit/display")"
}

# Waits for the window of the process (pid of the program or of its parent).
fenster_abwarten() {
    for _ in $(seq 200); do
        if xdotool search --onlyvisible --name '^TAKTWART$' 2>/dev/null | grep -q .; then
            sleep 0.5   # the screen is being drawn
            return 0
        fi
        sleep 0.05
    done
    fehler "no window of taktwart"
}

x_beenden() {
    kill -KILL "$xpid"
    wait "$xpid" 2>/dev/null
    xpid=""
}

# 1. Standard output to a file.
fall=datei
x_starten
(cd "$arbeit" && exec "${als[@]}" ./taktwart </dev/null >"$arbeit/aus.txt" 2>"$arbeit/err.txt") &
ppid_=$!
fenster_abwarten
x_beenden
for _ in $(seq 100); do kill -0 "$ppid_" 2>/dev/null || break; sleep 0.05; done
kill -0 "$ppid_" 2>/dev/null && fehler "taktwart still running after the X server went away"
wait "$ppid_"
status=$?
ppid_=""
[ "$status" -eq 9 ] || fehler "exit status $status, expected 9"
grep -qF "$meldung" "$arbeit/aus.txt" || fehler "no German message on standard output"
# Standard output is no terminal: the message box is tried (no display is
# left for it) and the message is a journal line on standard error.
grep -qxF "taktwart: $meldung" "$arbeit/err.txt" || fehler "no journal line on standard error"
grep -qi "XIO\|X server\|fatal" "$arbeit/aus.txt" "$arbeit/err.txt" && fehler "a message of the X library"
cmp -s "$arbeit/taktwart.DAT" "$arbeit/vorher.DAT" || fehler "the settings file changed"
echo "$fall: exit 9, message, settings file untouched"

# 2. In a terminal: the message on the screen, the terminal restored.
fall=terminal
x_starten
tmux -L "$sock" new-session -d -s t -x 80 -y 25 \
    "cd '$arbeit' && DISPLAY=$DISPLAY ${als[*]} ./taktwart 2>'$arbeit/err.txt'; echo status=\$?; stty -a > '$arbeit/stty.txt'; sleep 60"
fenster_abwarten
x_beenden
for _ in $(seq 100); do
    tmux -L "$sock" capture-pane -p -t t | grep -q "status=" && break
    sleep 0.05
done
bild=$(tmux -L "$sock" capture-pane -p -t t)
grep -qF "status=9" <<<"$bild" || { echo "$bild"; fehler "no exit status 9 in the terminal"; }
grep -qF "$meldung" <<<"$bild" || { echo "$bild"; fehler "no German message in the terminal"; }
grep -qi "XIO" "$arbeit/err.txt" && fehler "a message of the X library"
for _ in $(seq 40); do [ -s "$arbeit/stty.txt" ] && break; sleep 0.05; done
for flag in icanon echo; do
    grep -qE "(^| )$flag( |$)" "$arbeit/stty.txt" || fehler "terminal not restored: $flag"
done
cmp -s "$arbeit/taktwart.DAT" "$arbeit/vorher.DAT" || fehler "the settings file changed"
echo "$fall: exit 9, message on the screen, terminal restored"
echo "ok"
