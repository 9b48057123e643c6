# The pieces every end-to-end script shares; sourced, never run on its own:
#   . "$(dirname "$0")/prelude.sh"
# Exit 77 means skipped (ctest's SKIP_RETURN_CODE): a tool that is missing is
# a skip with a message, a tool that is there but fails is a failure.

# fehler TEXT: the script fails: "FAIL: TEXT" ("FAIL (CASE): TEXT" while $fall
# names a case), then what the script's own `zeigen` shows (a program's
# output, a screen), exit 1.
fehler() {
    echo "FAIL${fall:+ ($fall)}: $*"
    if declare -F zeigen >/dev/null; then zeigen || true; fi
    exit 1
}

# e2e_zeigen FILE...: the lines of those of the files that exist, each marked
# with its file's name; for a script's `zeigen`.
e2e_zeigen() {
    local f
    for f in "$@"; do
        if [ -f "$f" ]; then sed "s/^/  $(basename "$f"): /" "$f"; fi
    done
    return 0
}

# e2e_braucht TOOL...: skips the script when one of them is not installed.
e2e_braucht() {
    local werkzeug
    for werkzeug in "$@"; do
        command -v "$werkzeug" >/dev/null 2>&1 || { echo "skipped: $werkzeug missing"; exit 77; }
    done
}

# e2e_gebaut BUILD_DIR PROGRAM...: fails when one of them is not built.
e2e_gebaut() {
    local build=$1 programm
    shift
    for programm in "$@"; do
        [ -x "$build/$programm" ] || { echo "FAIL: $build/$programm is not built"; exit 1; }
    done
}

# A host program must never run as root here (it could set this machine's
# clock): "${als[@]}" in front of a command runs it as nobody when the script
# runs as root, and as the caller otherwise.
als=()
if [ "$(id -u)" -eq 0 ]; then
    e2e_braucht setpriv
    als=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# e2e_verzeichnis NAME: a scratch directory /tmp/NAME-XXXXXX in $arbeit that
# the unprivileged user can reach (mode 0755), removed at the end. It holds the
# LeakSanitizer suppressions for a sanitizer build: D-Bus, which SDL opens,
# keeps an allocation to the end.
arbeit=""
xvfb_pid=""
e2e_verzeichnis() {
    arbeit=$(mktemp -d "/tmp/$1-XXXXXX")
    chmod 755 "$arbeit"
    cp "$(dirname "${BASH_SOURCE[0]}")/lsan.supp" "$arbeit/lsan.supp"
    chmod 644 "$arbeit/lsan.supp"
    export LSAN_OPTIONS="suppressions=$arbeit/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# e2e_kopieren BUILD_DIR PROGRAM...: copies of the programs in the scratch
# directory (the unprivileged user may not reach the build directory, a clone
# under /root, say).
e2e_kopieren() {
    local build=$1 programm
    shift
    for programm in "$@"; do
        cp "$build/$programm" "$arbeit/$programm"
        chmod 755 "$arbeit/$programm"
    done
}

# e2e_xvfb [WxHxD]: an X server of the unprivileged user on a free display,
# chosen by the server itself (a number picked by looking at /tmp/.X11-unix
# races with other X servers started at the same moment). Sets $anzeige
# (":N") and $xvfb_pid; the caller decides whether to export DISPLAY.
e2e_xvfb() {
    rm -f "$arbeit/display"
    "${als[@]}" Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
    xvfb_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$arbeit/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$arbeit/display" ]; then
        echo "FAIL: Xvfb did not start"
        cat "$arbeit/xvfb.log"
        exit 1
    fi
    anzeige=":$(head -n1 "$arbeit/display")"
}

# At the end: the script's own aufraeumen (its programs, a tmux server), then
# the X server and the scratch directory.
e2e_ende() {
    if declare -F aufraeumen >/dev/null; then aufraeumen || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    if [ -n "$arbeit" ]; then rm -rf "$arbeit"; fi
}
trap e2e_ende EXIT

# e2e_dat GRUNDWERT [ABWEICHUNG [MANUELL]]: a settled settings file of today
# on standard output, so that no first-run window waits for a key; the drift
# display and the monthly manual setting off unless given as 1.
e2e_dat() {
    local t m j
    t=$(date +%-d); m=$(date +%-m); j=$(date +%Y)
    printf '%-20s%s \r\n' \
        Zeit "0 0 0" Datum "$t $m $j" Wochentag 0 Umstelltag "30 3 1997" \
        sw-Kennung 0 Sommermonat 10 Automatik.ein/aus 0 Manuell-Intervall 1 \
        Manuell-Monat "$m" Manuell.ein/aus "${3:-0}" Grundwert "$1" Zusatzwert 0 \
        Abweichung.ein/aus "${2:-0}" Ref.Stunde/Minute "12 0" Ohne.Anzeige 0
}

# e2e_ende_abwarten PID SECONDS: waits up to that long for the program to
# end; false while it still runs, otherwise its exit status in $e2e_status.
e2e_ende_abwarten() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$1" 2>/dev/null; then return 1; fi
    e2e_status=0
    wait "$1" || e2e_status=$?
}

# e2e_fenster PID: waits up to 10 s for the visible window of that program (or
# of a program it started: the shell of a tmux pane) and sets $fenster; fails
# when the program ends first or shows none.
e2e_fenster() {
    local i p
    fenster=""
    for ((i = 0; i < 200; i++)); do
        for p in "$1" $(pgrep -P "$1" 2>/dev/null || true); do
            # (no match is no failure, also under set -e)
            fenster=$(xdotool search --onlyvisible --pid "$p" 2>/dev/null | head -n1) || true
            [ -n "$fenster" ] && return 0
        done
        kill -0 "$1" 2>/dev/null || fehler "the program ended before its window opened"
        sleep 0.05
    done
    fehler "no window of the program"
}

# e2e_tmux_zeigt SOCKET SESSION TEXT SECONDS: true as soon as the tmux pane
# shows the text, false when it has not after that long.
e2e_tmux_zeigt() {
    local i
    for ((i = 0; i < $4 * 20; i++)); do
        if tmux -L "$1" capture-pane -p -t "$2" 2>/dev/null | grep -qF -- "$3"; then return 0; fi
        sleep 0.05
    done
    return 1
}

# e2e_status_datei FILE SECONDS: waits up to that long until FILE (where a
# tmux session writes its program's exit status) is not empty and prints it;
# false when it stays empty.
e2e_status_datei() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        if [ -s "$1" ]; then cat "$1"; return 0; fi
        sleep 0.05
    done
    return 1
}
