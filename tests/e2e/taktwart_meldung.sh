#!/usr/bin/env bash
# Messages that end the real taktwart, started as from a desktop menu: standard
# output not a terminal. Each shows in a message box titled "TAKTWART" (found
# with xwininfo and xprop, closed with xdotool's Return) and as a journal line
# on standard error, and the program ends with its exit code. Cases: a
# settings file the user may not write, a damaged settings file, and no
# display (no box then, the German text on standard error, the graphics error
# on standard output as on a terminal).
# Runs the program as an unprivileged user from a scratch directory.
#   tests/e2e/taktwart_meldung.sh BUILD_DIR
# The X server needs the core fonts of xfonts-base for SDL's message box.
# Exit 77 (skipped) when Xvfb, xdotool, xprop or xwininfo are missing.
set -u

build=${1:?usage: taktwart_meldung.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool xprop xwininfo
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-meldung
ppid_=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
}
zeigen() { e2e_zeigen "$arbeit/aus.txt" "$arbeit/err.txt"; }

e2e_xvfb 1024x768x24

# fall NAME: a directory nobody may reach holding the program; the caller
# puts the settings file there.
fall() {
    ort="$arbeit/$1"
    mkdir "$ort"
    cp "$build/taktwart" "$ort/taktwart"
    chmod 755 "$ort" "$ort/taktwart"
}

# box_lauf CODE TEXT: runs the program, expects a message box, closes it with
# Return, then expects exit code CODE and TEXT on standard error and output.
box_lauf() {
    local code=$1 text=$2 box="" versuch
    # On a heavily loaded machine SDL's X11 box now and then returns at once
    # without showing (its forked helper); the run is tried again, at most
    # three times, before that counts as a failure.
    for versuch in 1 2 3; do
        (cd "$ort" && DISPLAY="$anzeige" exec "${als[@]}" ./taktwart </dev/null >"$arbeit/aus.txt" 2>"$arbeit/err.txt") &
        ppid_=$!
        for _ in $(seq 200); do
            # xdotool cannot read the title SDL gives its boxes (type UTF-8), so
            # the window is looked up by name in the tree and checked with xprop.
            box=$(DISPLAY="$anzeige" xwininfo -root -tree 2>/dev/null | awk '$2 == "\"TAKTWART\":" { print $1; exit }')
            [ -n "$box" ] && break 2
            kill -0 "$ppid_" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$ppid_" 2>/dev/null && break
        wait "$ppid_" 2>/dev/null
        [ "$versuch" -lt 3 ] || fehler "taktwart ended without a message box"
        echo "note: no box on try $versuch, again"
    done
    [ -n "$box" ] || fehler "no message box"
    DISPLAY="$anzeige" xprop -id "$box" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "TAKTWART"' ||
        fehler "window $box: $(DISPLAY="$anzeige" xprop -id "$box" _NET_WM_NAME)"
    # A dialog window, not the program's 640 x 480 screen.
    DISPLAY="$anzeige" xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        fehler "window $box is no dialog: $(DISPLAY="$anzeige" xprop -id "$box" _NET_WM_WINDOW_TYPE)"
    kill -0 "$ppid_" 2>/dev/null || fehler "taktwart did not wait for the box"
    DISPLAY="$anzeige" xdotool key --window "$box" Return 2>/dev/null
    local rc=""
    e2e_ende_abwarten "$ppid_" 5 || fehler "Return did not close the box"
    rc=$e2e_status
    ppid_=""
    [ "$rc" -eq "$code" ] || fehler "exit $rc, expected $code"
    # Once on standard error, as the journal line.
    [ "$(grep -F "$text" "$arbeit/err.txt" | grep -c '^taktwart: ')" -eq 1 ] ||
        fehler "standard error lacks the line: taktwart: $text"
    grep -qF "$text" "$arbeit/aus.txt" || fehler "standard output lacks: $text"
}

# A settings file the user may not write, in a directory the user may not write.
fall schreibschutz
e2e_dat "2 5" >"$ort/taktwart.DAT"
chmod 644 "$ort/taktwart.DAT"
box_lauf 9 "Fehler beim Öffnen der Datei $ort/taktwart.DAT."
echo "ok: write-protected settings file"

# A damaged settings file: a value no 16-bit program could have written.
fall beschaedigt
e2e_dat "70000 5" >"$ort/taktwart.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$ort"; fi
box_lauf 9 "Die Datei $ort/taktwart.DAT wurde manipuliert, bitte überprüfen."
echo "ok: damaged settings file"

# No display: no box can show; the German reason goes to standard error, the
# graphics error text and the reason to standard output, as on a terminal.
fall ohne_anzeige
e2e_dat "2 5" >"$ort/taktwart.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$ort"; fi
(cd "$ort" && env -u WAYLAND_DISPLAY DISPLAY=:9999 "${als[@]}" ./taktwart </dev/null >"$arbeit/aus.txt" 2>"$arbeit/err.txt")
rc=$?
[ "$rc" -eq 1 ] || fehler "no display: exit $rc, expected 1"
grep -q '^Graphics error: ' "$arbeit/aus.txt" || fehler "no display: no graphics error on standard output"
[ "$(grep -cF 'taktwart: Das Fenster lässt sich nicht öffnen: keine grafische Anzeige (die Anzeige :9999 antwortet nicht' \
    "$arbeit/err.txt")" -eq 1 ] || fehler "no display: not once the German reason on standard error"
# Standard output ends with it, as on a terminal.
tail -n 1 "$arbeit/aus.txt" | grep -q '^Das Fenster lässt sich nicht öffnen: keine grafische Anzeige (die Anzeige :9999' \
    || fehler "no display: standard output does not end with the German reason"
# The program's lines only: nothing of SDL's on standard error.
[ "$(grep -cv '^taktwart: ' "$arbeit/err.txt")" -eq 0 ] || fehler "no display: other lines on standard error"
echo "ok: no display"
exit 0
