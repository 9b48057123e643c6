#!/usr/bin/env bash
# CPU that the host programs use while they only wait for the user, measured
# over a stretch of seconds in three situations, each run several times:
#   settings  taktwart's idle settings screen, clocks and drift display on (Xvfb);
#   dialog    taktwart /t: the time dialog with its blinking entry field (Xvfb);
#   taktboot  taktboot's running clock after a manual setting of the clock (tmux).
# Prints the median of the runs in % of one core, from /proc/PID/stat
# (utime + stime, all threads, in clock ticks) and from the threads'
# /proc/PID/task/*/schedstat (nanoseconds), and the system calls a second
# (strace -c -f over the same stretch after the CPU's, when strace is there).
#
# Builds nothing: it takes a build directory holding taktwart and taktboot.
# The programs always run as an unprivileged user (nobody when started as
# root), so they can never set this machine's clock. The manual setting in the
# taktboot run on top of that goes to a stand-in clock_settime (LD_PRELOAD,
# compiled here from a few lines of C) that reports success and sets nothing,
# and the system bus is out of reach; the program then shows its running clock
# exactly as after a real setting.
#
#   scripts/bench-idle.sh BUILD_DIR [RUNS] [SECONDS]     (defaults: 3 runs of 10 s)
#   BENCH_NUR="settings dialog" scripts/bench-idle.sh build   only some situations
set -u

build=${1:?usage: bench-idle.sh BUILD_DIR [RUNS] [SECONDS]}
runs=${2:-3}
dauer=${3:-10}
nur=${BENCH_NUR:-settings dialog taktboot}
build=$(cd "$build" && pwd) || exit 1

# The end-to-end tests' pieces: the unprivileged user ($als), the scratch
# directory ($arbeit), Xvfb, the settings file, the window; all cleaned up at exit.
. "$(dirname "$0")/../tests/e2e/prelude.sh"
e2e_braucht Xvfb xdotool tmux cc
e2e_gebaut "$build" taktwart taktboot
e2e_verzeichnis bench-idle
ppid_=""
sock="bench-idle-$$"
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
    tmux -L "$sock" kill-server 2>/dev/null
}

# Not the prelude's: to standard error, as a run's figures go to a file.
fehler() { echo "FAIL: $*" >&2; exit 1; }
takte=$(getconf CLK_TCK)
ns() { date +%s%N; }

# The stand-in for setting the clock.
cat >"$arbeit/uhr_attrappe.c" <<'EOF'
#include <time.h>
int clock_settime(clockid_t clock, const struct timespec *ts) { (void)clock; (void)ts; return 0; }
int settimeofday(const void *tv, const void *tz) { (void)tv; (void)tz; return 0; }
EOF
cc -shared -fPIC -O2 -o "$arbeit/uhr_attrappe.so" "$arbeit/uhr_attrappe.c" || fehler "stand-in library not built"
chmod 755 "$arbeit/uhr_attrappe.so"

# A fresh directory with a copy of the program, owned by the user it runs as.
lauf_dir() {
    rm -rf "$arbeit/lauf"
    mkdir "$arbeit/lauf"
    cp "$build/$1" "$arbeit/lauf/$1"
    chmod 755 "$arbeit/lauf" "$arbeit/lauf/$1"
}
lauf_dir_fertig() { if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit/lauf"; fi; }

# CPU time of a process and its threads: "ticks nanoseconds".
cpu() {
    local t n=0 f
    t=$(awk '{print $14 + $15}' "/proc/$1/stat") || return 1
    for f in /proc/"$1"/task/*/schedstat; do
        n=$((n + $(cut -d' ' -f1 "$f" 2>/dev/null || echo 0)))
    done
    echo "$t $n"
}

# Measures process $1 for $dauer seconds; prints "stat% schedstat%".
messen() {
    local a b t0 t1
    a=$(cpu "$1") || return 1
    t0=$(ns)
    sleep "$dauer"
    b=$(cpu "$1") || return 1
    t1=$(ns)
    set -- $a $b
    awk -v t0="$1" -v n0="$2" -v t1="$3" -v n1="$4" -v hz="$takte" -v dt="$((t1 - t0))" \
        'BEGIN { printf "%.3f %.3f\n", (t1 - t0) / hz * 1e9 / dt * 100, (n1 - n0) / dt * 100 }'
}

# System calls a second of process $1 over $dauer seconds; "-" without strace.
aufrufe() {
    command -v strace >/dev/null 2>&1 || { echo "-"; return 0; }
    timeout -s INT "$dauer" strace -c -f -p "$1" -o "$arbeit/strace.txt" >/dev/null 2>&1
    awk -v d="$dauer" '$NF == "total" { printf "%.1f\n", $4 / d }' "$arbeit/strace.txt"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

x_starten() {
    [ -n "$xvfb_pid" ] && return
    e2e_xvfb 1024x768x24
    export DISPLAY=$anzeige
}

# taktwart in the window, arguments $@; the pointer rests on an empty spot.
taktwart_lauf() {
    lauf_dir taktwart
    e2e_dat "2 5" 1 0 >"$arbeit/lauf/taktwart.DAT"
    lauf_dir_fertig
    (cd "$arbeit/lauf" && exec "${als[@]}" ./taktwart "$@" </dev/null >"$arbeit/aus.txt" 2>&1) &
    ppid_=$!
    e2e_fenster "$ppid_"
    eval "$(xdotool getwindowgeometry --shell "$fenster")"
    if [ "$#" -eq 0 ]; then
        # An empty spot of the settings screen: no help text, no clock.
        xdotool mousemove $((X + 400 * WIDTH / 640)) $((Y + 300 * HEIGHT / 480))
    fi
    sleep 2   # drawn, and the first full second passed
    kill -0 "$ppid_" 2>/dev/null || fehler "taktwart ended early"
    local m
    m=$(messen "$ppid_") || return 1
    echo "$m $(aufrufe "$ppid_")"
    kill "$ppid_" 2>/dev/null
    wait "$ppid_" 2>/dev/null
    ppid_=""
}

bildschirm_text() { tmux -L "$sock" capture-pane -p -t bench 2>/dev/null; }
warten_auf() {
    for _ in $(seq 100); do
        bildschirm_text | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    bildschirm_text >&2
    fehler "taktboot never showed: $1"
}

# taktboot at the manual setting: three Enters keep the clock's time, the
# (stand-in) setting succeeds, and the question shows the running clock.
taktboot_lauf() {
    lauf_dir taktboot
    e2e_dat "2 5" 0 1 >"$arbeit/lauf/taktboot.DAT"
    : >"$arbeit/lauf/taktboot.INI"
    lauf_dir_fertig
    rm -f "$arbeit/pid"
    tmux -L "$sock" new-session -d -s bench -x 80 -y 25 \
        "cd '$arbeit/lauf' && echo \$\$ > '$arbeit/pid' && exec env -u TAKTWART_TIMEDATE_BUS LD_PRELOAD='$arbeit/uhr_attrappe.so' DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent ${als[*]} ./taktboot"
    for _ in $(seq 100); do [ -s "$arbeit/pid" ] && break; sleep 0.05; done
    local pid
    pid=$(cat "$arbeit/pid")
    warten_auf "Stunde:"
    tmux -L "$sock" send-keys -t bench Enter
    sleep 0.3
    tmux -L "$sock" send-keys -t bench Enter
    sleep 0.3
    tmux -L "$sock" send-keys -t bench Enter
    warten_auf "Ist die neue Systemzeit richtig?"
    bildschirm_text | grep -qF "NICHT" && fehler "the stand-in setting failed"
    sleep 1
    local m
    m=$(messen "$pid") || return 1
    echo "$m $(aufrufe "$pid")"
    tmux -L "$sock" kill-server 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
}

echo "idle CPU in % of one core, median of $runs runs of ${dauer} s (build: $build)"
printf '%-44s %10s %12s %10s\n' "" "/proc stat" "schedstat" "calls/s"
for fall in $nur; do
    : >"$arbeit/werte"
    for _ in $(seq "$runs"); do
        case $fall in
        settings) x_starten; taktwart_lauf ;;
        dialog) x_starten; taktwart_lauf /t ;;
        taktboot) taktboot_lauf ;;
        *) fehler "unknown situation $fall" ;;
        esac >>"$arbeit/werte" || fehler "$fall: no figure"
    done
    case $fall in
    settings) name="settings screen, clocks and drift display" ;;
    dialog) name="time dialog, blinking entry field" ;;
    taktboot) name="taktboot, running clock of the time dialog" ;;
    esac
    einzeln=$(awk '{ printf "%s%s", s, $2; s = " " }' "$arbeit/werte")
    aufrufe_median=$(cut -d' ' -f3 "$arbeit/werte" | grep -v -- - | median)
    printf '%-44s %9s%% %11s%% %10s   (runs: %s)\n' "$name" \
        "$(cut -d' ' -f1 "$arbeit/werte" | median)" "$(cut -d' ' -f2 "$arbeit/werte" | median)" \
        "${aufrufe_median:--}" "$einzeln"
done
