#!/usr/bin/env bash
# Ctrl-Z in a real terminal (tmux), run as an unprivileged user, with the text
# probe. Where nothing can stop the process the terminal stays in raw mode and
# the next key arrives at once; under a job-control shell Ctrl-Z stops it and
# "fg" brings raw mode back.
#   leader     the probe is the session leader (exec from the pane's shell)
#   ohne_jobs  a shell without job control: the probe's group is orphaned
#   verwaist   the probe's own group in the foreground, its leader gone
#   ignoriert  a job-control shell, but SIGTSTP ignored when the probe starts
#   stoppbar   a job-control shell: a real stop and "fg", also with a script
#              shell between it and the probe
# Usage: ctrl_z_tmux.sh BUILD_DIR     (exit 77 = skipped)
set -euo pipefail
build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_braucht tmux
e2e_gebaut "$build" text-probe

e2e_verzeichnis ctrl-z
work=$arbeit
sock=ctrlz-$$
aufraeumen() { tmux -L "$sock" kill-server 2>/dev/null || true; }
chmod 0777 "$work"
e2e_kopieren "$build" text-probe

fall=""
zeigen() { echo "--- screen"; tmux -L "$sock" capture-pane -p -t "$fall" || true; }
screen() { tmux -L "$sock" capture-pane -p -t "$fall"; }
wait_for() { e2e_tmux_zeigt "$sock" "$fall" "$1" "$2"; }   # text, seconds
# The line discipline of the pane's terminal: "raw" (no canonical input, no
# echo) or "cooked".
modus() {
  local tty
  tty=$(tmux -L "$sock" display -p -t "$fall" '#{pane_tty}')
  if stty -a < "$tty" | grep -qE '(^| )-icanon( |$)'; then echo raw; else echo cooked; fi
}
taste() {   # key, the probe's code for it
  tmux -L "$sock" send-keys -t "$fall" -l "$1"
  wait_for "Taste: $2" 3 || fehler "key $1 did not arrive at once (terminal $(modus))"
}

# A job-control shell of the unprivileged user in the pane. No history file:
# the shell would write it into the work directory while that is removed.
shell_starten() {
  tmux -L "$sock" new-session -d -s "$fall" -x 100 -y 30 \
    "cd '$work' && exec ${als[*]} env -i HOME='$work' HISTFILE= PATH=/usr/bin:/bin TERM=screen PS1='bereit\$ ' bash --norc --noprofile -i"
  wait_for 'bereit$' 5 || fehler "no shell prompt"
}

nicht_stoppbar() {   # after the probe drew its box
  wait_for "Taste:" 5 || fehler "probe did not draw its box"
  [ "$(modus)" = raw ] || fehler "terminal not raw at start"
  taste a 97
  tmux -L "$sock" send-keys -t "$fall" C-z
  sleep 0.5
  [ "$(modus)" = raw ] || fehler "Ctrl-Z left the terminal $(modus) though the probe cannot stop"
  taste b 98
  screen | grep -qF "Stopped" && fehler "the shell reports a stop"
  tmux -L "$sock" send-keys -t "$fall" Escape
  echo "$fall: Ctrl-Z ignored, terminal raw"
}

fall=leader
tmux -L "$sock" new-session -d -s "$fall" -x 100 -y 30 "cd '$work' && exec ${als[*]} ./text-probe"
nicht_stoppbar

fall=ohne_jobs
tmux -L "$sock" new-session -d -s "$fall" -x 100 -y 30 \
  "cd '$work' && ${als[*]} ./text-probe; echo status=\$?; sleep 60"
nicht_stoppbar
wait_for "status=3" 5 || fehler "probe did not end with 3 after Escape"

# A group of its own in the foreground whose leader has ended: the probe's
# parent is now outside the session and its group orphaned.
if command -v perl >/dev/null; then
  fall=verwaist
  cat > "$work/verwaist.pl" <<'PERL'
use POSIX qw(setpgid tcsetpgrp);
my $a = fork;
if ($a == 0) {
  setpgid(0, 0);
  if (fork == 0) { sleep 1; exec @ARGV or exit 127; }
  exit 0;
}
setpgid($a, $a);
tcsetpgrp(0, $a);
waitpid($a, 0);
sleep 600;
PERL
  tmux -L "$sock" new-session -d -s "$fall" -x 100 -y 30 \
    "cd '$work' && exec perl verwaist.pl ${als[*]} ./text-probe"
  nicht_stoppbar
else
  echo "verwaist: perl missing, not tried"
fi

fall=ignoriert
shell_starten
tmux -L "$sock" send-keys -t "$fall" "(trap '' TSTP; exec ./text-probe)" Enter
nicht_stoppbar

stoppbar() {   # command line typed into the job-control shell
  shell_starten
  tmux -L "$sock" send-keys -t "$fall" "$1" Enter
  wait_for "Taste:" 5 || fehler "probe did not draw its box"
  taste a 97
  # Twice: once going on, the probe can be stopped again.
  local runde
  for runde in 1 2; do
    tmux -L "$sock" send-keys -t "$fall" C-z
    wait_for "Stopped" 5 || fehler "Ctrl-Z did not stop the probe (stop $runde)"
    # The next stop must show its own message.
    tmux -L "$sock" send-keys -t "$fall" "clear" Enter
    for _ in $(seq 1 100); do screen | grep -qF "Stopped" || break; sleep 0.05; done
    tmux -L "$sock" send-keys -t "$fall" "fg" Enter
    sleep 0.5
    [ "$(modus)" = raw ] || fehler "fg did not bring raw mode back (stop $runde)"
    taste c 99
    taste a 97
  done
  tmux -L "$sock" send-keys -t "$fall" Escape
  echo "$fall: stopped twice, raw again after fg"
}

fall=stoppbar
stoppbar "./text-probe"
# The probe's parent is a shell of its own job; that shell's parent leads out.
fall=stoppbar_im_skript
stoppbar "sh -c './text-probe; true'"
echo "ok"
