#!/usr/bin/env bash
# The real taktboot against a stand-in for the clocks (build/hwuhr-attrappe.so
# in LD_PRELOAD): /dev/rtc0 is a simulated hardware clock, the system clock a
# virtual one, and every setting of the real clocks is caught there. The
# program also runs as an unprivileged user, with no time service to reach:
# even without the stand-in nothing could be set.
#   1. each kind of clock: the boot run waits for the hardware clock's edge
#      and takes the system clock from it (the record and the journal carry
#      what it undid); the correction writes the hardware clock at its
#      driver's phase (rtc_cmos and a clock without a name: T at T + 0,5 s;
#      others: T at T + 0,0 s) and reads it back;
#   2. a clock that never ticks, with and without update interrupt: the waits
#      end at their bounds (1,1 s and 1,5 s) and the run goes on;
#   3. a hardware clock that refuses its setting: one correction, a warning
#      at the journal's warning level, the save committed (a second run on
#      the same day corrects nothing).
# Usage: hwuhr_attrappe.sh BUILD_DIR     (exit 77 = skipped)
set -euo pipefail

build=${1:?build directory}
. "$(dirname "$0")/prelude.sh"
e2e_gebaut "$build" taktboot hwuhr-attrappe.so

e2e_verzeichnis hwuhr-attrappe
dir=$arbeit
chmod 0777 "$dir"
e2e_kopieren "$build" taktboot hwuhr-attrappe.so

zeigen() {
    echo "--- stand-in ---"; cat "$dir/protokoll" 2>/dev/null || true
    echo "--- stderr ---"; cat "$dir/err" 2>/dev/null || true
    echo "--- record ---"; cat "$dir/taktboot.LOG" 2>/dev/null || true
}

# Tuesday 6 January 2026, 08:00 UTC: the virtual system clock at the start
# holds the kernel's reading, the hardware clock's whole second plus 0,5 s.
t0=$(date -u -d 2026-01-06T08:00:00 +%s)

# A settled settings file: the last run the day before, base value +1,0 s,
# the report shown (so that a second run that day corrects nothing).
dat() {
    printf '%-20s%s \r\n' \
        Zeit "8 0 0" Datum "5 1 2026" Wochentag 1 Umstelltag "29 3 2026" \
        sw-Kennung 2 Sommermonat 10 Automatik.ein/aus 0 Manuell-Intervall 1 \
        Manuell-Monat 2 Manuell.ein/aus 0 Grundwert "1 0" Zusatzwert 0 \
        Abweichung.ein/aus 0 Ref.Stunde/Minute "12 0" Ohne.Anzeige 0
}

# lauf KIND START RTC_MS: one boot run; the stand-in's lines in
# $dir/protokoll, standard error in $dir/err, the status in $status.
lauf() {
    rm -f "$dir/protokoll" "$dir/err" "$dir/out"
    : >"$dir/err"
    chmod 666 "$dir/err"
    status=0
    # Only taktboot itself is started with the stand-in (env sets it for the
    # program it runs); standard error is the journal's stream, so that a
    # warning carries its level.
    (cd "$dir" && "${als[@]}" timeout 30 env -u TAKTWART_TIMEDATE_BUS \
        DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/taktwart-test-bus TZ=UTC TERM=dumb \
        JOURNAL_STREAM="$(stat -c '%d:%i' "$dir/err")" ASAN_OPTIONS=verify_asan_link_order=0 \
        HWUHR_ATTRAPPE_ART="$1" HWUHR_ATTRAPPE_START="$2" HWUHR_ATTRAPPE_RTC_MS="$3" \
        HWUHR_ATTRAPPE_PROTOKOLL="$dir/protokoll" LD_PRELOAD="$dir/hwuhr-attrappe.so" \
        ./taktboot </dev/null >"$dir/out" 2>>"$dir/err") || status=$?
    [ "$(grep -c "^geladen $1\$" "$dir/protokoll")" = 1 ] || fehler "the stand-in was not loaded in taktboot alone"
    if grep -q '^verweigert' "$dir/protokoll"; then fehler "a call to set a real clock: $(grep '^verweigert' "$dir/protokoll")"; fi
}

# wert LINE KEY: the number after KEY= in that line.
wert() { sed -n "s/.* $2=\(-\?[0-9]*\).*/\1/p" <<<"$1"; }

neu() {
    rm -f "$dir/taktboot.DAT" "$dir/taktboot.INI" "$dir/taktboot.LOG"
    dat >"$dir/taktboot.DAT"
    : >"$dir/taktboot.INI"
    chmod 666 "$dir/taktboot.DAT" "$dir/taktboot.INI"
}

# 1. The hardware clock 0,3 s into its second when the kernel read it: the
#    system clock is 0,3 s ahead, the edge comes 0,7 s after the start.
for fall in cmos:500 other:0 polled:0 unnamed:500; do
    art=${fall%%:*}
    phase=${fall##*:}
    neu
    lauf "$art" "$t0.5" -200
    [ "$status" = 1 ] || fehler "exit status $status, expected 1"
    mapfile -t gestellt < <(grep '^systemuhr ' "$dir/protokoll")
    [ "${#gestellt[@]}" = 2 ] || fehler "${#gestellt[@]} settings of the system clock, expected 2 (edge, correction)"
    # The edge: the new system clock is the hardware clock's reading, which
    # has just begun its second. (The bounds leave room for a loaded machine
    # that wakes the program late, the most a boot may lose.)
    n=$(wert "${gestellt[0]}" neu)
    r=$(wert "${gestellt[0]}" rtc)
    [ $((n - r)) -ge -10 ] && [ $((n - r)) -le 10 ] || fehler "the system clock was set $((n - r)) ms from the hardware clock"
    [ $((r % 1000)) -le 10 ] || fehler "set $((r % 1000)) ms after the hardware clock's edge"
    grep -qE ' KORREKTUR .* rtc -0\.(19[0-9]|20[0-9]|210)$' "$dir/taktboot.LOG" || fehler "the record does not carry -0.200"
    grep -qE "Systemzeit von der Sekundenkante der Hardware-Uhr genommen \(-0,(19|20|21) s\)" "$dir/err" ||
        fehler "the journal line does not say that the clock was taken from the edge"
    # The write: second T when the system clock reads T plus the phase.
    zeile=$(grep '^hwuhr ' "$dir/protokoll") || fehler "the hardware clock was not written"
    [ "$(grep -c '^hwuhr ' "$dir/protokoll")" = 1 ] || fehler "the hardware clock was written more than once"
    s=$(wert "$zeile" sekunde)
    m=$(wert "$zeile" system)
    bruch=$(( (m - s * 1000) - phase ))
    [ "$bruch" -ge 0 ] && [ "$bruch" -le 10 ] || fehler "second $s written at $((m - s * 1000)) ms, expected $phase"
    echo "$art: second written at +$(wert "$zeile" us) µs of its second (rule $phase ms)"
    grep -qE "Hardware-Uhr gestellt \([+-]0,0[0-5] s\)" "$dir/err" || fehler "the journal line does not give the read-back"
    if grep -q '^<4>' "$dir/err"; then fehler "a warning: $(grep '^<4>' "$dir/err")"; fi
done

# 2. A clock that never ticks: no system clock taken, each wait at its bound,
#    the correction still made and said.
for fall in stuck:1500 silent:1100; do
    art=${fall%%:*}
    grenze=${fall##*:}
    neu
    lauf "$art" "$t0.5" -200
    [ "$status" = 1 ] || fehler "exit status $status, expected 1"
    mapfile -t gestellt < <(grep '^systemuhr ' "$dir/protokoll")
    [ "${#gestellt[@]}" = 1 ] || fehler "${#gestellt[@]} settings of the system clock, expected 1 (the correction)"
    t=$(wert "${gestellt[0]}" t)
    [ "$t" -ge "$grenze" ] && [ "$t" -le $((grenze + 150)) ] || fehler "the wait for the edge ended after $t ms, bound $grenze"
    grep -qF "Systemzeit nicht von der Hardware-Uhr genommen: sie tickt nicht" "$dir/err" || fehler "the journal does not say so"
    grep -qF "Hardware-Uhr gestellt (nicht nachgeprüft)" "$dir/err" || fehler "the journal claims a read-back"
    if grep -qE ' rtc -?[0-9]' "$dir/taktboot.LOG"; then fehler "the record claims a carry"; fi
    echo "$art: the wait ended after $t ms (bound $grenze ms)"
done

# 3. A hardware clock that refuses: the day is done all the same.
fall=refusing
neu
lauf refusing "$t0.5" -200
[ "$status" = 1 ] || fehler "exit status $status, expected 1"
grep -q '^hwuhr .* verweigert$' "$dir/protokoll" || fehler "the hardware clock was not asked"
grep -qxF "<4>taktboot: Die Hardware-Uhr /dev/rtc0 lässt sich nicht stellen (Gerät belegt). Die Systemzeit ist gestellt, der Lauf gespeichert." "$dir/err" ||
    fehler "no warning in the journal"
grep -q "^Datum               6 1 2026 " "$dir/taktboot.DAT" || fehler "the save was not committed"
[ "$(grep -c ' KORREKTUR ' "$dir/taktboot.LOG")" = 1 ] || fehler "not one correction in the record"
lauf refusing "$((t0 + 3600)).5" -200
[ "$status" = 1 ] || fehler "second run: exit status $status, expected 1"
grep -qF "taktboot: keine Korrektur: heute schon um " "$dir/err" || fehler "the second run corrected again"
if grep -q '^hwuhr ' "$dir/protokoll"; then fehler "the second run wrote the hardware clock"; fi
[ "$(grep -c ' KORREKTUR ' "$dir/taktboot.LOG")" = 1 ] || fehler "a second correction in the record"
echo "ok"
