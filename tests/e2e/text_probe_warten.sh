#!/usr/bin/env bash
# Waiting on the real machine, through the text probe (unprivileged, keys from
# a pipe that stays open and silent): a loop that polls without pause sleeps
# from tick to tick of the old clock, about 18 passes a second, yet sees every
# new second within a tick, and each wake-up makes one system call; delay keeps
# its length.
set -euo pipefail
build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_gebaut "$build" text-probe
e2e_verzeichnis text-probe-warten
work=$arbeit
e2e_kopieren "$build" text-probe
as_user=("${als[@]}")

fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }

# Passes per second and the latest sighting of a new second (ms after it).
read -r laeufe spaet < <(sleep 5 | timeout 10 "${as_user[@]}" "$work/text-probe" takt 3000)
echo "waiting loop: $laeufe passes a second, new second seen at the latest after $spaet ms"
# A spinning loop makes thousands; one that woke every few milliseconds, 80.
[ "$laeufe" -ge 9 ] && [ "$laeufe" -le 40 ] || fail "passes a second: $laeufe"
# One tick is 55 ms; the rest is room for a busy machine.
[ "$spaet" -le 90 ] || fail "a new second seen only after $spaet ms"

# A wake-up costs one system call, the sleep, which also watches standard
# input: the polls in between do not ask it again (strace counts over the 3 s).
if ! command -v strace >/dev/null 2>&1; then
    echo "no strace: the system calls are not counted"
elif ! sleep 5 | timeout 10 strace -c -f -o "$work/strace.txt" "${as_user[@]}" "$work/text-probe" takt 3000 >/dev/null; then
    fail "the waiting loop under strace"
else
    read -r schlafen fragen < <(awk '$NF == "ppoll" { s = $4 } $NF == "poll" { f = $4 }
        END { print s + 0, f + 0 }' "$work/strace.txt")
    echo "waiting loop under strace: $schlafen sleeps, $fragen polls of standard input in 3 s"
    [ "$schlafen" -le 120 ] || fail "$schlafen sleeps in 3 s"
    [ "$fragen" -le 20 ] || fail "$fragen polls of standard input in 3 s, at most 20 expected"
fi

for ms in 100 150 250; do
    got=$(sleep 2 | timeout 10 "${as_user[@]}" "$work/text-probe" delay "$ms")
    # The clock reads in hundredths: 10 ms either way are its steps.
    [ "$got" -ge $((ms - 10)) ] && [ "$got" -le $((ms + 40)) ] || fail "delay $ms took $got ms"
done
[ "$fails" -eq 0 ] && echo ok
