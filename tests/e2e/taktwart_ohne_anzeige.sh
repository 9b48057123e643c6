#!/usr/bin/env bash
# The real taktwart started in a terminal (tmux) where there is no display at
# all: no DISPLAY, no WAYLAND_DISPLAY, no XDG_RUNTIME_DIR. The screen shows the
# program's own message, ending with the German reason on a line of its own,
# and nothing of what SDL or the libraries under it complain about on standard
# error ("XDG_RUNTIME_DIR is invalid ..."); the program ends with exit code 1
# without waiting for a key. Runs as the unprivileged user.
# Usage: taktwart_ohne_anzeige.sh BUILD_DIR     (exit 77 = skipped)
set -euo pipefail

build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_braucht tmux
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-ohne-anzeige
dir=$arbeit
sock="taktwart-ohne-anzeige-$$"
sitzung=lauf
aufraeumen() {
  tmux -L "$sock" kill-server 2>/dev/null || true
}
chmod 0777 "$dir"
e2e_kopieren "$build" taktwart
e2e_dat "2 5" >"$dir/taktwart.DAT"
chmod 666 "$dir/taktwart.DAT"

zeigen() {
  echo "--- screen ---"
  tmux -L "$sock" capture-pane -p -t "$sitzung" 2>/dev/null || true
}

tmux -L "$sock" new-session -d -s "$sitzung" -x 80 -y 25 \
  "cd '$dir' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ${als[*]} ./taktwart; echo \$? > '$dir/status'; sleep 600"
# No key is sent: the program must end by itself.
[ "$(e2e_status_datei "$dir/status" 10)" = 1 ] || fehler "exit status $(cat "$dir/status" 2>/dev/null), expected 1"
bild=$(tmux -L "$sock" capture-pane -p -t "$sitzung")
grep -qF "Graphics error: " <<<"$bild" || fehler "no graphics error"
grund="Das Fenster lässt sich nicht öffnen: keine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)."
# (80 columns: the reason wraps onto a second line.)
zuletzt=$(grep -v '^$' <<<"$bild" | tr -d '\n')
[ "${zuletzt%"$grund"}" != "$zuletzt" ] || fehler "the message does not end with the German reason"
if grep -qF "Press any key" <<<"$bild"; then fehler "a key is asked for"; fi
# The status is written by the shell of the pane after the program ended:
# the reason was on a line of its own.
if grep -qE 'XDG|[Ww]ayland ' <<<"$bild" || grep -qE '^error' <<<"$bild"; then fehler "SDL's complaints on the screen"; fi
echo "ok: no display, the program's message and its German reason only"
