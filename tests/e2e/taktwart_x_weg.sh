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
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool tmux
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-xweg
sock="xweg-$$"
ppid_=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
    tmux -L "$sock" kill-server 2>/dev/null
}

fall=""
zeigen() { e2e_zeigen "$arbeit/aus.txt" "$arbeit/err.txt"; }

e2e_kopieren "$build" taktwart
e2e_dat "2 5" >"$arbeit/taktwart.DAT"
cp "$arbeit/taktwart.DAT" "$arbeit/vorher.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi

meldung="Die Verbindung zur graphischen Anzeige ist abgebrochen."

x_starten() {
    e2e_xvfb 1024x768x24
    export DISPLAY=$anzeige
}

# Waits for the window of the process (pid of the program or of its parent).
fenster_abwarten() {
    e2e_fenster "$1"
    sleep 0.5   # the screen is being drawn
}

x_beenden() {
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
}

# 1. Standard output to a file.
fall=datei
x_starten
(cd "$arbeit" && exec "${als[@]}" ./taktwart </dev/null >"$arbeit/aus.txt" 2>"$arbeit/err.txt") &
ppid_=$!
fenster_abwarten "$ppid_"
x_beenden
e2e_ende_abwarten "$ppid_" 5 || fehler "taktwart still running after the X server went away"
status=$e2e_status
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
fenster_abwarten "$(tmux -L "$sock" display-message -p -t t '#{pane_pid}')"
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
