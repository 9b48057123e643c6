#!/usr/bin/env bash
# Terminal bytes to DOS key codes on the real machine: the probe reads keys
# from a pipe (unprivileged) and prints their codes. Also: a refused clock
# setting gives the German message (only as nobody, never as root).
set -euo pipefail
build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_gebaut "$build" text-probe
e2e_verzeichnis text-probe-keys
work=$arbeit
e2e_kopieren "$build" text-probe
as_user=("${als[@]}")

fails=0
runs=0
run() {   # printf-format bytes, probe command, expected output, name
    local got
    runs=$((runs + 1))
    got=$(printf "$1" | timeout 10 "${as_user[@]}" "$work/text-probe" $2) || true
    if [ "$got" != "$3" ]; then
        echo "FAIL $4: got '$got', want '$3'"
        fails=$((fails + 1))
    fi
}
check() { run "$1" tasten "$2" "$3"; }   # printf-format bytes, expected codes, name
check 'a\r\nb\n' '97 13 98 13' 'Enter from CR LF and LF'
check '\177\010' '8 8' 'DEL and BS are Backspace'
check '\033[A\033[B\033[C\033[D' '0 72 0 80 0 77 0 75' 'arrows'
check '\033OP\033[15~\033[24~\033[[A' '0 59 0 63 0 134 0 59' 'function keys'
check '\033[3~\033[H\033[F\033[5~\033[6~\033[2~' '0 83 0 71 0 79 0 73 0 81 0 82' 'editing keys'
check '\033[1;5A' '0 72' 'modifiers ignored'
check '\033OA\033OB\033OC\033OD\033OH\033OF' '0 72 0 80 0 77 0 75 0 71 0 79' 'SS3 arrows, Home, End'
check '\033OQ\033OR\033OS\033OM' '0 60 0 61 0 62 13' 'SS3 F2-F4 and keypad Enter'
check '\033[P\033[Q\033[S\033[1;2P' '0 59 0 60 0 62 0 59' 'CSI F1, F2, F4'
check '\033[11~\033[12~\033[13~\033[14~\033[17~\033[18~\033[19~\033[20~\033[21~\033[23~' \
    '0 59 0 60 0 61 0 62 0 64 0 65 0 66 0 67 0 68 0 133' 'numbered function keys'
check '\033[1~\033[7~\033[4~\033[8~\033[15;2~' '0 71 0 71 0 79 0 79 0 63' 'other Home and End, modifiers after the number'
check '\033[[B\033[[C\033[[D\033[[E' '0 60 0 61 0 62 0 63' 'Linux console F2-F5'
check 'a\033[12;40Rb\033[99~c\033[[Fd\033OZe\033[~f\033[Zg' '97 98 99 100 101 102 103' \
    'unknown sequences and late cursor reports dropped'
check '\303\244 \303\237\303\234\342\226\262' '132 32 225 154 30' 'UTF-8 to code page 437'
check '\342\202\254\377x' '120' 'no code page 437 character: dropped'
check '\033x' '27 120' 'Escape before a key'
check 'q\033' '113 27' 'lone Escape at the end'
check '' '' 'no input at all'
# The end of input ends every wait for a key, at once and as Escape.
run 'ab\177c\r' gets '[ac]' 'a typed line with Backspace'
run 'ab' gets '[ab]' 'input ends before Enter: the line as typed'
run '' gets '[]' 'no input: an empty line'
run '' wait '27' 'getch at the end of input'
run '' poll '27' 'bioskey(1) at the end of input'
passed=$((runs - fails))

if [ "$(id -u)" -eq 0 ]; then
    set +e
    got=$("${as_user[@]}" "$work/text-probe" settime 3 4 5 </dev/null)
    rc=$?
    set -e
    if [ $rc -ne 9 ] || [ "$got" != "Die Systemuhr darf nicht gestellt werden (keine Berechtigung)." ]; then
        echo "FAIL refused settime: rc $rc, '$got'"
        fails=$((fails + 1))
    else
        passed=$((passed + 1))
    fi
fi
echo "$passed passed, $fails failed"
[ "$fails" -eq 0 ]
