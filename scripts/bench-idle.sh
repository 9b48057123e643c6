#!/usr/bin/env bash
# What the host programs cost while they only wait for the user, against the
# floor: a bare loop that does nothing but sleep from tick to tick of the old
# machine's clock (tests/probe/takt_leer.cpp, 18.2 wake-ups a second), measured
# in the same round. The situations:
#   settings  taktwart's idle settings screen, clocks and drift display on (Xvfb);
#   dialog    taktwart /t: the time dialog with its blinking entry field (Xvfb);
#   datum     taktwart /d: the date dialog, the same field (Xvfb);
#   prompt    taktboot at a prompt: the manual setting's time entry (tmux);
#   taktboot  taktboot's running clock after that setting: "Ist die neue
#             Systemzeit richtig?" (tmux).
# Each round measures the bare loop first and then every situation, each for
# a stretch of seconds: the CPU of all the process's threads (schedstat, ns),
# its wake-ups (voluntary context switches: each is a sleep that ended), and
# the CPU of its server in the same stretch, Xvfb for a window and the tmux
# server for the terminal. The bare loop runs in a tmux pane while Xvfb has
# no client: the servers' CPU then is their floor, and a program's server
# share is its server's CPU beyond that. The system calls a second are
# counted by strace -c -f over a second stretch (strace itself stops the
# process at every call, so not during the first).
#
# Printed: the bare loop's figures (medians), then for each situation the
# medians over the rounds of each round's ratio to that round's bare loop:
# CPU, CPU with the server's share, system calls a second, wake-ups a second;
# the program's own figures beside them. A round's figures are also in
# BENCH_ROH (when set) as lines "round situation cpu_ns server_ns wakeups
# dt_ns calls_per_s".
#
# Builds nothing: it takes a build directory holding taktwart and taktboot (a
# build of any commit), and compiles the bare loop and the clock's stand-in
# itself. The programs always run as an unprivileged user (nobody when started
# as root), so they can never set this machine's clock. The manual setting in
# the taktboot run on top of that goes to a stand-in clock_settime
# (LD_PRELOAD, compiled here from a few lines of C) that reports success and
# sets nothing, and the system bus is out of reach; the program then shows its
# running clock exactly as after a real setting.
#
#   scripts/bench-idle.sh BUILD_DIR [RUNS] [SECONDS]     (defaults: 5 rounds of 10 s)
#   BENCH_NUR="settings dialog" scripts/bench-idle.sh build   only some situations
set -u

build=${1:?usage: bench-idle.sh BUILD_DIR [RUNS] [SECONDS]}
runs=${2:-5}
dauer=${3:-10}
nur=${BENCH_NUR:-settings dialog datum prompt taktboot}
build=$(cd "$build" && pwd) || exit 1
quelle=$(cd "$(dirname "$0")/.." && pwd)

# The end-to-end tests' pieces: the unprivileged user ($als), the scratch
# directory ($arbeit), Xvfb, the settings file, the window; all cleaned up at exit.
. "$quelle/tests/e2e/prelude.sh"
e2e_braucht Xvfb xdotool tmux cc c++ strace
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
ns() { date +%s%N; }

# The stand-in for setting the clock.
cat >"$arbeit/uhr_attrappe.c" <<'EOF'
#include <time.h>
int clock_settime(clockid_t clock, const struct timespec *ts) { (void)clock; (void)ts; return 0; }
int settimeofday(const void *tv, const void *tz) { (void)tv; (void)tz; return 0; }
EOF
cc -shared -fPIC -O2 -o "$arbeit/uhr_attrappe.so" "$arbeit/uhr_attrappe.c" || fehler "stand-in library not built"
c++ -O2 -o "$arbeit/takt-leer" "$quelle/tests/probe/takt_leer.cpp" || fehler "bare loop not built"
chmod 755 "$arbeit/uhr_attrappe.so" "$arbeit/takt-leer"

# A fresh directory with a copy of the program, owned by the user it runs as.
lauf_dir() {
    rm -rf "$arbeit/lauf"
    mkdir "$arbeit/lauf"
    cp "$build/$1" "$arbeit/lauf/$1"
    chmod 755 "$arbeit/lauf" "$arbeit/lauf/$1"
}
lauf_dir_fertig() { if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit/lauf"; fi; }

# CPU of a process and its threads in ns; 0 for no process.
cpu_ns() {
    local n=0 f
    [ -n "$1" ] || { echo 0; return 0; }
    for f in /proc/"$1"/task/*/schedstat; do
        n=$((n + $(cut -d' ' -f1 "$f" 2>/dev/null || echo 0)))
    done
    echo "$n"
}

# Wake-ups of a process and its threads so far: voluntary context switches.
wecken() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '$1 == "voluntary_ctxt_switches:" { n += $2 } END { print n + 0 }'
}

# System calls a second of process $1 over $dauer seconds.
aufrufe() {
    timeout -s INT "$dauer" strace -c -f -p "$1" -o "$arbeit/strace.txt" >/dev/null 2>&1
    awk -v d="$dauer" '$NF == "total" { printf "%.1f\n", $4 / d }' "$arbeit/strace.txt"
}

# Measures process $1 and its server $2 for $dauer seconds, then the system
# calls; appends "round situation cpu_ns server_ns wakeups dt_ns calls" for $fall.
messen() {
    local c0 s0 w0 t0 c1 s1 w1 t1
    kill -0 "$1" 2>/dev/null || fehler "$fall: the program ended early"
    c0=$(cpu_ns "$1"); s0=$(cpu_ns "$2"); w0=$(wecken "$1"); t0=$(ns)
    sleep "$dauer"
    c1=$(cpu_ns "$1"); s1=$(cpu_ns "$2"); w1=$(wecken "$1"); t1=$(ns)
    kill -0 "$1" 2>/dev/null || fehler "$fall: the program ended early"
    echo "$runde $fall $((c1 - c0)) $((s1 - s0)) $((w1 - w0)) $((t1 - t0)) $(aufrufe "$1")" >>"$arbeit/werte"
}

x_starten() {
    [ -n "$xvfb_pid" ] && return
    e2e_xvfb 1024x768x24
    export DISPLAY=$anzeige
}

tmux_server() { tmux -L "$sock" display -p -t bench '#{pid}'; }
bildschirm_text() { tmux -L "$sock" capture-pane -p -t bench 2>/dev/null; }
warten_auf() {
    for _ in $(seq 100); do
        bildschirm_text | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    bildschirm_text >&2
    fehler "taktboot never showed: $1"
}

# $1 in a tmux pane as the unprivileged user; its pid in $pid.
im_tmux() {
    rm -f "$arbeit/pid"
    tmux -L "$sock" new-session -d -s bench -x 80 -y 25 \
        "cd '$arbeit/lauf' && echo \$\$ > '$arbeit/pid' && exec $1"
    for _ in $(seq 100); do [ -s "$arbeit/pid" ] && break; sleep 0.05; done
    pid=$(cat "$arbeit/pid")
}

tmux_ende() {
    tmux -L "$sock" kill-server 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
}

# The floor: the bare loop in a tmux pane, Xvfb without a client beside it.
leer_lauf() {
    fall=leer
    rm -rf "$arbeit/lauf"
    mkdir "$arbeit/lauf"
    chmod 755 "$arbeit/lauf"
    im_tmux "${als[*]} '$arbeit/takt-leer'"
    sleep 1
    # Both servers' floor in the same stretch: the X server's in a line of its own.
    local c0 x0 s0 w0 t0 c1 x1 s1 w1 t1 tm
    tm=$(tmux_server)
    c0=$(cpu_ns "$pid"); x0=$(cpu_ns "$xvfb_pid"); s0=$(cpu_ns "$tm"); w0=$(wecken "$pid"); t0=$(ns)
    sleep "$dauer"
    c1=$(cpu_ns "$pid"); x1=$(cpu_ns "$xvfb_pid"); s1=$(cpu_ns "$tm"); w1=$(wecken "$pid"); t1=$(ns)
    local a
    a=$(aufrufe "$pid")
    echo "$runde leer $((c1 - c0)) $((s1 - s0)) $((w1 - w0)) $((t1 - t0)) $a" >>"$arbeit/werte"
    echo "$runde leer-x $((c1 - c0)) $((x1 - x0)) $((w1 - w0)) $((t1 - t0)) $a" >>"$arbeit/werte"
    tmux_ende
}

# taktwart in the window, arguments $@; for the settings screen the pointer
# rests on an empty spot.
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
    messen "$ppid_" "$xvfb_pid"
    kill "$ppid_" 2>/dev/null
    wait "$ppid_" 2>/dev/null
    ppid_=""
}

# taktboot at the manual setting: first its time entry, then three Enters
# keep the clock's time, the (stand-in) setting succeeds, and the question
# shows the running clock.
taktboot_lauf() {
    lauf_dir taktboot
    e2e_dat "2 5" 0 1 >"$arbeit/lauf/taktboot.DAT"
    : >"$arbeit/lauf/taktboot.INI"
    lauf_dir_fertig
    im_tmux "env -u TAKTWART_TIMEDATE_BUS LD_PRELOAD='$arbeit/uhr_attrappe.so' DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent ${als[*]} ./taktboot"
    warten_auf "Stunde:"
    sleep 1
    if [[ " $nur " == *" prompt "* ]]; then
        fall=prompt
        messen "$pid" "$(tmux_server)"
    fi
    if [[ " $nur " == *" taktboot "* ]]; then
        tmux -L "$sock" send-keys -t bench Enter
        sleep 0.3
        tmux -L "$sock" send-keys -t bench Enter
        sleep 0.3
        tmux -L "$sock" send-keys -t bench Enter
        warten_auf "Ist die neue Systemzeit richtig?"
        bildschirm_text | grep -qF "NICHT" && fehler "the stand-in setting failed"
        sleep 1
        fall=taktboot
        messen "$pid" "$(tmux_server)"
    fi
    tmux_ende
}

last_vorher=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$arbeit/werte"
for runde in $(seq "$runs"); do
    x_starten
    leer_lauf
    for fall in $nur; do
        case $fall in
        settings) taktwart_lauf ;;
        dialog) taktwart_lauf /t ;;
        datum) taktwart_lauf /d ;;
        prompt) [[ " $nur " == *" taktboot "* ]] || taktboot_lauf ;;
        taktboot) taktboot_lauf ;;
        *) fehler "unknown situation $fall" ;;
        esac
    done
done
[ -n "${BENCH_ROH:-}" ] && cp "$arbeit/werte" "$BENCH_ROH"

echo "idle cost against a bare 18.2 Hz loop in the same round; medians of $runs rounds of ${dauer} s"
echo "(build: $build; load average at the start $last_vorher, at the end $(cut -d' ' -f1-3 /proc/loadavg))"
awk -v runs="$runs" -v nur="$nur" '
function median(liste,    n, v, i, j, t) {
    n = split(liste, v, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function dazu(name, wert) { liste[name] = liste[name] " " wert }
{ c[$1, $2] = $3; s[$1, $2] = $4; w[$1, $2] = $5; t[$1, $2] = $6; a[$1, $2] = $7; runden[$1] = 1; faelle[$2] = 1 }
END {
    name["settings"] = "settings screen"; name["dialog"] = "time dialog /t"; name["datum"] = "date dialog /d"
    name["prompt"] = "taktboot at a prompt"; name["taktboot"] = "taktboot, running clock"
    for (r in runden) {
        dazu("leer cpu", c[r, "leer"] / t[r, "leer"] * 100)
        dazu("leer wecken", w[r, "leer"] / t[r, "leer"] * 1e9)
        dazu("leer aufrufe", a[r, "leer"])
        dazu("leer x", s[r, "leer-x"] / t[r, "leer-x"] * 100)
        dazu("leer tmux", s[r, "leer"] / t[r, "leer"] * 100)
    }
    printf "bare loop: CPU %.4f %% of a core, %.1f wake-ups and %.1f system calls a second (Xvfb beside it %.4f %%, tmux %.4f %%)\n\n",
        median(liste["leer cpu"]), median(liste["leer wecken"]), median(liste["leer aufrufe"]),
        median(liste["leer x"]), median(liste["leer tmux"])
    printf "%-26s %7s %9s %8s %8s   %9s %9s %8s %8s\n", "ratio to the bare loop", "CPU", "+server", "calls", "wake-ups",
        "CPU %", "server %", "calls/s", "wakes/s"
    n = split(nur, folge, " ")
    for (i = 1; i <= n; i++) {
        f = folge[i]
        if (!(f in faelle)) continue
        boden = f == "prompt" || f == "taktboot" ? "leer" : "leer-x"
        delete l
        for (r in runden) {
            if (!((r, f) in c)) continue
            bc = c[r, "leer"] / t[r, "leer"]
            anteil = s[r, f] / t[r, f] - s[r, boden] / t[r, boden]
            l["cpu"] = l["cpu"] " " c[r, f] / t[r, f] / bc
            l["mit"] = l["mit"] " " (c[r, f] / t[r, f] + anteil) / bc
            l["auf"] = l["auf"] " " a[r, f] / a[r, "leer"]
            l["wec"] = l["wec"] " " w[r, f] / t[r, f] / (w[r, "leer"] / t[r, "leer"])
            l["pc"] = l["pc"] " " c[r, f] / t[r, f] * 100
            l["ps"] = l["ps"] " " anteil * 100
            l["pa"] = l["pa"] " " a[r, f]
            l["pw"] = l["pw"] " " w[r, f] / t[r, f] * 1e9
        }
        printf "%-26s %6.2fx %8.2fx %7.2fx %7.2fx   %9.4f %9.4f %8.1f %8.1f\n", name[f], median(l["cpu"]), median(l["mit"]),
            median(l["auf"]), median(l["wec"]), median(l["pc"]), median(l["ps"]), median(l["pa"]), median(l["pw"])
    }
    print "\n(+server: the CPU with the server share, Xvfb for a window, tmux for taktboot, beyond the server floor)"
}' "$arbeit/werte"
