#!/usr/bin/env bash
# The real taktboot on a Linux system, run as an unprivileged user so that it
# can never set this machine's clock, in a pseudo terminal (script):
#   1. TERM=dumb: plain lines without a single escape sequence; with
#      TAKTBOOT_TASTENFRIST=1 and no key, every wait ends (welcome window,
#      correction-value prompt) and the run ends cleanly with exit code 1;
#      standard error, a file here, carries the journal line; the files lie
#      beside the program (it is not the installed one).
#   2. the same with standard error on the terminal: no journal line there;
#   3. TERM unset: --help and --version end with exit code 0, plain text;
#   4. the daily run with nothing on standard input and no terminal at all:
#      no wait, nothing on standard output, the journal line on standard error;
#   5. the daily run typed by hand on a terminal: its line shows there;
#   6. the key timeout as systemd writes time spans (500ms); a value that is
#      none waits the unit's 300 seconds instead of for good, and says so.
# Usage: taktboot_linux.sh BUILD_DIR     (exit 77 = skipped)
set -euo pipefail

build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_braucht script
e2e_gebaut "$build" taktboot

e2e_verzeichnis taktboot-linux
dir=$arbeit
chmod 0777 "$dir"
e2e_kopieren "$build" taktboot

zeigen() {
  echo "--- output ---"; cat -A "$dir/aus" 2>/dev/null || true
  echo "--- stderr ---"; cat "$dir/err" 2>/dev/null || true
}

# Runs taktboot in a pseudo terminal with no key ever typed; standard error
# goes to $dir/err, the terminal's output to $dir/aus, the status to $dir/status.
im_terminal() {
  local umgebung=$1; shift
  rm -f "$dir/status" "$dir/err"
  local fehlerausgabe="2>'$dir/err'"
  if [ "${1:-}" = "--stderr-im-terminal" ]; then fehlerausgabe=""; shift; fi
  local befehl="cd '$dir' && $umgebung ${als[*]} ./taktboot $* $fehlerausgabe; echo \$? >'$dir/status'"
  timeout 30 script -qec "$befehl" /dev/null </dev/null >"$dir/aus" || true
  [ -s "$dir/status" ] || fehler "taktboot did not end"
}

# 1. Dumb terminal, key timeout, journal line.
start=$(date +%s)
im_terminal "env TERM=dumb TAKTBOOT_TASTENFRIST=1"
dauer=$(( $(date +%s) - start ))
[ "$(cat "$dir/status")" = 1 ] || fehler "exit status $(cat "$dir/status"), expected 1"
[ "$dauer" -le 10 ] || fehler "the key timeout of 1 s took $dauer s"
if grep -q $'\x1b' "$dir/aus"; then fehler "escape sequences on a dumb terminal"; fi
grep -qF "Willkommen zum Programm TAKTWART.EXE (Direkt-Version)." "$dir/aus" || fehler "no welcome text"
grep -qF "ESC: dieses Feld kommt beim nächsten Start wieder!" "$dir/aus" || fehler "the prompt did not take the Escape road"
grep -qxF "taktboot: keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start wieder abgefragt" "$dir/err" \
  || fehler "no journal line on standard error"
[ -f "$dir/taktboot.DAT" ] && [ -f "$dir/taktboot.INI" ] || fehler "the files are not beside the program"
grep -q "^Grundwert           0 0 " "$dir/taktboot.DAT" || fehler "a correction value was saved"

# 2. Standard error on the terminal: the screen gets no journal line.
im_terminal "env TERM=dumb TAKTBOOT_TASTENFRIST=1" --stderr-im-terminal
[ "$(cat "$dir/status")" = 1 ] || fehler "exit status $(cat "$dir/status"), expected 1"
grep -qF "Der Korrekturwert fehlt. Bitte eingeben ..." "$dir/aus" || fehler "no prompt"
if grep -qF "taktboot: keine Korrektur" "$dir/aus"; then fehler "the journal line reached the terminal"; fi

# 3. TERM unset: the Linux options.
im_terminal "env -u TERM" --help
[ "$(cat "$dir/status")" = 0 ] || fehler "--help: exit status $(cat "$dir/status"), expected 0"
if grep -q $'\x1b' "$dir/aus"; then fehler "escape sequences without TERM"; fi
grep -qF "Aufruf:" "$dir/aus" || fehler "--help shows no usage"
grep -qF "Weitere Informationen finden Sie in taktboot(8)." "$dir/aus" || fehler "--help names no man page"
im_terminal "env -u TERM" --version
[ "$(cat "$dir/status")" = 0 ] || fehler "--version: exit status $(cat "$dir/status"), expected 0"
tr -d '\r' <"$dir/aus" | grep -qxE "taktboot \(TAKTWART\) [0-9]+\.[0-9]+(\.[0-9]+)?" || fehler "--version shows no version line"
# 4. The daily run as the timer starts it.
rm -f "$dir/out" "$dir/err"
status=0
(cd "$dir" && timeout 10 "${als[@]}" ./taktboot --taeglich </dev/null >"$dir/out" 2>"$dir/err") || status=$?
[ "$status" = 1 ] || fehler "--taeglich: exit status $status, expected 1"
[ ! -s "$dir/out" ] || fehler "--taeglich wrote to standard output: $(cat "$dir/out")"
grep -qxF "taktboot: keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start abgefragt" "$dir/err" \
  || fehler "--taeglich: no journal line"

# 5. The daily run on a terminal: what it did is on the screen, once.
im_terminal "env TERM=dumb" --stderr-im-terminal --taeglich
[ "$(cat "$dir/status")" = 1 ] || fehler "--taeglich on a terminal: exit status $(cat "$dir/status"), expected 1"
[ "$(tr -d '\r' <"$dir/aus" | grep -cxF "taktboot: keine Korrektur: der Korrekturwert fehlt, er wird beim nächsten Start abgefragt")" = 1 ] \
  || fehler "--taeglich on a terminal: its line is not on the screen once"

# 6. The key timeout as a time span, and one that is none.
im_terminal "env TERM=dumb TAKTBOOT_TASTENFRIST=500ms"
[ "$(cat "$dir/status")" = 1 ] || fehler "500ms: exit status $(cat "$dir/status"), expected 1"
rm -f "$dir/err"
timeout 3 script -qec "cd '$dir' && env TERM=dumb TAKTBOOT_TASTENFRIST=abc ${als[*]} ./taktboot 2>'$dir/err'" \
  /dev/null </dev/null >"$dir/aus" || true
grep -qxF 'taktboot: TAKTBOOT_TASTENFRIST="abc" ist keine Zeitspanne; jedes Warten auf eine Taste endet nach 300 Sekunden' \
  "$dir/err" || fehler "no journal line for a key timeout that is no time span"
echo "ok"
