#!/usr/bin/env bash
# Setting the clock through the time service, against a stand-in for
# systemd-timedated (build/zeitdienst-attrappe) on a private bus that this
# script starts. The host text probe tries to set the clock with the bus named
# in TAKTWART_TIMEDATE_BUS, so it asks that bus and never the clock itself;
# it also runs as an unprivileged user, which may not set the clock anyway.
# Cases: authorised, access denied, network time on, another refusal, a
# service that never answers, no service on the bus, no bus at all.
#   tests/e2e/zeitdienst_bus.sh BUILD_DIR
# Exit 77 (skipped) when dbus-daemon or setpriv (as root) is missing.
set -u

build=${1:?usage: zeitdienst_bus.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht dbus-daemon
e2e_gebaut "$build" text-probe zeitdienst-attrappe

e2e_verzeichnis taktwart-bus
buspid=""
dienstpid=""
aufraeumen() {
    [ -n "$dienstpid" ] && kill "$dienstpid" 2>/dev/null
    [ -n "$buspid" ] && kill "$buspid" 2>/dev/null
}

e2e_kopieren "$build" text-probe zeitdienst-attrappe
cat >"$arbeit/bus.conf" <<KONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$arbeit/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
KONF
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi

"${als[@]}" dbus-daemon --config-file="$arbeit/bus.conf" --print-address --nofork >"$arbeit/adresse" 2>"$arbeit/bus.log" &
buspid=$!
for _ in $(seq 100); do [ -s "$arbeit/adresse" ] && break; sleep 0.05; done
[ -s "$arbeit/adresse" ] || fehler "dbus-daemon did not start: $(cat "$arbeit/bus.log")"
adresse=$(head -n1 "$arbeit/adresse")

dienst_starten() {
    : >"$arbeit/protokoll"
    : >"$arbeit/dienst.aus"
    if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$arbeit/protokoll"; fi
    "${als[@]}" "$arbeit/zeitdienst-attrappe" "$adresse" "$1" "$arbeit/protokoll" >"$arbeit/dienst.aus" 2>&1 &
    dienstpid=$!
    for _ in $(seq 100); do grep -q bereit "$arbeit/dienst.aus" && return 0; sleep 0.05; done
    fehler "stand-in did not start: $(cat "$arbeit/dienst.aus")"
}
dienst_beenden() {
    [ -n "$dienstpid" ] && kill "$dienstpid" 2>/dev/null && wait "$dienstpid" 2>/dev/null
    dienstpid=""
}

# probe BUS: the probe asks to set 09:05:07 today; its output lands in $arbeit/aus.txt.
probe() {
    (cd "$arbeit" && TAKTWART_TIMEDATE_BUS="$1" "${als[@]}" ./text-probe settime 9 5 7 </dev/null >"$arbeit/aus.txt" 2>&1)
}

# art | exit code | standard output of the probe
faelle=(
    "erlaubt|0|gestellt"
    "verweigert|9|Der Zeitdienst hat das Stellen der Uhr nicht erlaubt (keine Berechtigung)."
    "netzzeit|9|Die Netzzeit ist eingeschaltet (ausschalten mit: timedatectl set-ntp false)."
    "fremd|9|Der Zeitdienst hat abgelehnt: Uhr überlastet"
    "stumm|9|Der Zeitdienst antwortet nicht; die Uhr wurde nicht gestellt."
)
for fall in "${faelle[@]}"; do
    IFS='|' read -r art code text <<<"$fall"
    dienst_starten "$art"
    probe "$adresse"
    rc=$?
    dienst_beenden
    [ "$rc" -eq "$code" ] || fehler "$art: exit $rc, expected $code; output: $(cat "$arbeit/aus.txt")"
    [ "$(cat "$arbeit/aus.txt")" = "$text" ] || fehler "$art: output '$(cat "$arbeit/aus.txt")', expected '$text'"
    # One call, absolute microseconds of 09:05:07 today, interactive in the
    # argument and in the message's flag.
    [ "$(wc -l <"$arbeit/protokoll")" -eq 1 ] || fehler "$art: calls: $(cat "$arbeit/protokoll")"
    read -r name usec relativ interaktiv erlaubt_flag <"$arbeit/protokoll"
    [ "$name $relativ $interaktiv $erlaubt_flag" = "SetTime 0 1 1" ] || fehler "$art: call $(cat "$arbeit/protokoll")"
    gestellt=$(date -d "@$((usec / 1000000))" '+%F %T')
    erwartet="$(date '+%F') 09:05:07"
    [ "$gestellt" = "$erwartet" ] || fehler "$art: asked for $gestellt ($usec us), expected $erwartet"
    [ $((usec % 1000000)) -eq 0 ] || fehler "$art: hundredths not 0: $usec"
    echo "ok: $art"
done

# No service on the bus, and no bus at all: refused with the reason, never set.
probe "$adresse"
rc=$?
[ "$rc" -eq 9 ] || fehler "no service: exit $rc"
grep -qx 'Die Systemuhr darf nicht gestellt werden (keine Berechtigung).' "$arbeit/aus.txt" ||
    fehler "no service: $(cat "$arbeit/aus.txt")"
echo "ok: no service"
probe "unix:path=$arbeit/kein-bus"
rc=$?
[ "$rc" -eq 9 ] || fehler "no bus: exit $rc"
grep -qx 'Die Systemuhr darf nicht gestellt werden (keine Berechtigung).' "$arbeit/aus.txt" ||
    fehler "no bus: $(cat "$arbeit/aus.txt")"
echo "ok: no bus"
exit 0
