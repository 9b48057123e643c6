#!/usr/bin/env bash
# Waiting on the real machine, through the text probe (unprivileged, keys from
# a pipe that stays open and silent), against the floor: a bare loop that only
# sleeps from tick to tick of the old clock (takt-leer), measured in the same
# stretch. Wake-ups (voluntary context switches, /proc) and system calls
# (strace) a second, each as a ratio to the bare loop's:
#   takt  a loop that polls without pause sleeps from tick to tick, as often
#         as the bare loop, one system call a wake-up, yet sees every new
#         second within a tick;
#   uhr   a running clock that sees nothing new but a key and the second wakes
#         once a second, at the tick after the edge;
#   wait  a wait for a key is one wait: no wake-up at all.
# delay keeps its length.
set -euo pipefail
build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_gebaut "$build" text-probe takt-leer
e2e_verzeichnis text-probe-warten
work=$arbeit
e2e_kopieren "$build" text-probe takt-leer
as_user=("${als[@]}")
pids=()
aufraeumen() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }

fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }

wecken() { { cat /proc/"$1"/task/*/status 2>/dev/null || true; } | awk '$1 == "voluntary_ctxt_switches:" { n += $2 } END { print n + 0 }'; }
# x / y with two decimals; bound: x / y <= z.
quote() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.2f", (y > 0 ? x / y : 99) }'; }
hoechstens() { awk -v q="$1" -v b="$2" 'BEGIN { exit !(q <= b) }'; }

# The three probes and the bare loop at once; each probe's keys come from a
# pipe that stays silent beyond its end.
sleep 7 | "${as_user[@]}" "$work/text-probe" takt 6000 >"$work/takt.txt" &
p_takt=$!
sleep 7 | "${as_user[@]}" "$work/text-probe" uhr 6000 >"$work/uhr.txt" &
p_uhr=$!
sleep 7 | "${as_user[@]}" "$work/text-probe" wait >"$work/wait.txt" &
p_wait=$!
"${as_user[@]}" "$work/takt-leer" 6 &
p_leer=$!
pids=("$p_takt" "$p_uhr" "$p_wait" "$p_leer")
sleep 1

# Wake-ups over 2 s, then the system calls over 2 s (strace stops a process
# at each call, so not in the same stretch).
declare -A w0 w1 a
for f in takt uhr wait leer; do v="p_$f"; w0[$f]=$(wecken "${!v}"); done
sleep 2
for f in takt uhr wait leer; do
    v="p_$f"
    kill -0 "${!v}" 2>/dev/null || { echo "FAIL $f ended early: $(cat "$work/$f.txt" 2>/dev/null)"; exit 1; }
    w1[$f]=$(wecken "${!v}")
done
if command -v strace >/dev/null 2>&1; then
    zaehler=()
    for f in takt uhr wait leer; do
        v="p_$f"
        timeout -s INT 2 strace -c -f -p "${!v}" -o "$work/strace-$f.txt" >/dev/null 2>&1 &
        zaehler+=($!)
    done
    wait "${zaehler[@]}" || true
    for f in takt uhr wait leer; do
        a[$f]=$(awk '$NF == "total" { n = $4 } END { print n + 0 }' "$work/strace-$f.txt" 2>/dev/null || echo 0)
    done
else
    echo "no strace: the system calls are not counted"
fi
for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done

leer_w=$((${w1[leer]} - ${w0[leer]}))
echo "bare loop: $leer_w wake-ups in 2 s${a[leer]:+, ${a[leer]} system calls in 2 s}"
[ "$leer_w" -ge 20 ] || fail "the bare loop woke only $leer_w times in 2 s"
# Bounds: the ratio the loop has, with room for a loaded machine.
#   situation  wake-ups  system calls
grenzen="takt 1.3 1.3
uhr 0.15 0.25
wait 0.1 0.1"
while read -r f gw ga; do
    qw=$(quote $((${w1[$f]} - ${w0[$f]})) "$leer_w")
    text="$f: wake-ups ${qw}x the bare loop's"
    hoechstens "$qw" "$gw" || fail "$f: wake-ups ${qw}x the bare loop's, at most ${gw}x expected"
    if [ -n "${a[$f]:-}" ]; then
        qa=$(quote "${a[$f]}" "${a[leer]}")
        text="$text, system calls ${qa}x"
        hoechstens "$qa" "$ga" || fail "$f: system calls ${qa}x the bare loop's, at most ${ga}x expected"
    fi
    echo "$text"
done <<<"$grenzen"

# The loop without pause still wakes at the ticks, the running clock shows
# every new second within a tick (55 ms; the rest is room for a busy machine),
# and the wait ended only with its input.
read -r laeufe spaet <"$work/takt.txt"
echo "waiting loop: $laeufe passes a second, new second seen at the latest after $spaet ms"
[ "$laeufe" -ge 9 ] && [ "$laeufe" -le 40 ] || fail "passes a second: $laeufe"
[ "$spaet" -le 90 ] || fail "a new second seen only after $spaet ms"
read -r laeufe spaet < <(tail -n 1 "$work/uhr.txt")
echo "running clock: $laeufe passes a second, new second seen at the latest after $spaet ms"
[ "$spaet" -le 90 ] || fail "the running clock showed a new second only after $spaet ms"
[ "$(cat "$work/wait.txt")" = 27 ] || fail "the wait for a key ended with '$(cat "$work/wait.txt")', not with the input's end (27)"

for ms in 100 150 250; do
    got=$(sleep 2 | timeout 10 "${as_user[@]}" "$work/text-probe" delay "$ms")
    # The clock reads in hundredths: 10 ms either way are its steps.
    [ "$got" -ge $((ms - 10)) ] && [ "$got" -le $((ms + 40)) ] || fail "delay $ms took $got ms"
done
[ "$fails" -eq 0 ] && echo ok
