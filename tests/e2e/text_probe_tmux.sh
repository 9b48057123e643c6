#!/usr/bin/env bash
# The text probe on the real machine in a real terminal (tmux), run as an
# unprivileged user: colours on screen, keys decoded, next to no CPU while it
# waits, and the terminal restored after SIGTERM.
set -euo pipefail
build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_braucht tmux
e2e_gebaut "$build" text-probe

e2e_verzeichnis text-probe-tmux
work=$arbeit
sock=probe-$$
aufraeumen() { tmux -L "$sock" kill-server 2>/dev/null || true; }
e2e_kopieren "$build" text-probe

as_user=("${als[@]}")

zeigen() { echo "--- screen"; tmux -L "$sock" capture-pane -p -t t || true; }
screen() { tmux -L "$sock" capture-pane -p -t t; }
wait_for() { e2e_tmux_zeigt "$sock" t "$1" "$2"; }   # text, seconds

cat > "$work/run.sh" <<INNER
echo vorher
${as_user[*]} $work/text-probe
echo "status=\$?"
stty -a > $work/stty.txt
sleep 60
INNER
tmux -L "$sock" new-session -d -s t -x 100 -y 30 "bash $work/run.sh"
tmux -L "$sock" pipe-pane -t t -o "cat >> $work/raw.txt"
wait_for "Taste:" 5 || fehler "probe did not draw its box"

screen | grep -qF "text-probe äöüÄÖÜß" || fehler "umlauts on standard output"
screen | grep -qF "▲▼» ┌─┐│└┘ █▌▐ äöüß" || fehler "code page 437 characters"
tmux -L "$sock" send-keys -t t Up
wait_for "Taste: 0 72" 3 || fehler "arrow key not 0 72"
tmux -L "$sock" send-keys -t t -l "ä"
wait_for "Taste: 132" 3 || fehler "umlaut key not 132"

colours=$(tmux -L "$sock" capture-pane -p -e -t t)
for sgr in '[44m' '[97m' '[33m' '[95m' '[42m'; do
    grep -qF -- "$sgr" <<<"$colours" || fehler "colour $sgr missing"
done
# Grey on black, the untouched screen's colour, is left to the terminal's own
# colours, so a light terminal shows no black patches behind such text.
if grep -F -- "text-probe äöüÄÖÜß" <<<"$colours" | grep -qE $'\e\\[(3[0-9];)?40m|\e\\[37'; then
    fehler "grey on black sent as explicit colours"
fi

pid=$(pgrep -P "$(tmux -L "$sock" display -p -t t '#{pane_pid}')" -n)
[ -n "$pid" ] || fehler "no probe process"
[ "$(ps -o user= -p "$pid")" = "$([ "$(id -u)" -eq 0 ] && echo nobody || id -un)" ] || fehler "probe not unprivileged"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks); sleep 3; t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "CPU while waiting for a key (live clock): $(( (t1 - t0) * 1000 / hz )) ms in 3 s"
[ $(( (t1 - t0) * 1000 / hz )) -le 300 ] || fehler "waiting uses too much CPU"

kill -TERM "$pid"
wait_for "status=143" 5 || fehler "SIGTERM did not end the probe with 143"
for _ in $(seq 1 40); do [ -s "$work/stty.txt" ] && break; sleep 0.05; done
for flag in icanon echo isig icrnl; do
    grep -qE "(^| )$flag( |$)" "$work/stty.txt" || fehler "terminal not restored: $flag"
done
grep -qF $'\e[0m\e[?25h\e[?7h' "$work/raw.txt" || fehler "cursor and autowrap not restored"
echo "text probe in tmux: ok"
