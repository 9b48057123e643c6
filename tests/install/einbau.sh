#!/usr/bin/env bash
# The install as an administrator or packager does it, each time into a
# scratch DESTDIR, from the suite's own build:
#   1. to the prefix configured in the build;
#   2. to another prefix given only at install time (cmake --install --prefix).
# Each time: the files that must be there and those that must not, stripped
# programs, the units' ExecStart naming that prefix and their ordering lines,
# the state directory (setgid, group-writable, an empty INI that a reinstall
# keeps), the installed sysusers.d and tmpfiles.d files applied to the scratch
# root (group taktwart owns the directory), and systemd-analyze verify where
# that command exists.
# Usage: einbau.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "${1:?build directory}" && pwd)
quelle=$(cd "${2:?source directory}" && pwd)
[ -f "$build/CMakeCache.txt" ] || { echo "no configured build in $build"; exit 1; }

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
konfig_prefix=$(cache CMAKE_INSTALL_PREFIX)
bindir=$(cache CMAKE_INSTALL_BINDIR)
mandir=$(cache CMAKE_INSTALL_MANDIR)
# GNUInstallDirs caches the directories under share/ empty while on their default.
if [ -z "$mandir" ]; then
  mandir=$(cache CMAKE_INSTALL_DATAROOTDIR)
  mandir=${mandir:-share}/man
fi
unitdir=$(cache TAKTWART_SYSTEMD_UNITDIR)
zustand=$(cache TAKTWART_STATE_DIR)
scdoc=$(cache TAKTWART_SCDOC)
[ -n "$zustand" ] || { echo "TAKTWART_STATE_DIR is empty in this build: skipped"; exit 77; }

arbeit=$(mktemp -d /tmp/taktwart-einbau-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT

fehler() { echo "FAIL ($fall): $*"; exit 1; }

voll() { case $2 in /*) echo "$2" ;; *) echo "$1/$2" ;; esac; }

pruefen() {
  local prefix=$1 ziel=$2
  local bin units
  bin=$ziel$(voll "$prefix" "$bindir")
  units=$ziel$(voll "$prefix" "$unitdir")

  # Files that must be there.
  local muss=(
    "$bin/taktboot" "$bin/taktwart"
    "$units/taktboot.service" "$units/taktboot-taeglich.service" "$units/taktboot-taeglich.timer"
    "$ziel$prefix/lib/sysusers.d/taktwart.conf" "$ziel$prefix/lib/tmpfiles.d/taktwart.conf"
    "$ziel$zustand/taktboot.INI"
    "$ziel$prefix/share/applications/taktwart.desktop"
  )
  local n
  for n in 16 22 24 32 48 64 128 256; do
    muss+=("$ziel$prefix/share/icons/hicolor/${n}x${n}/apps/taktwart.png")
  done
  if [ -n "$scdoc" ] && [ "${scdoc%NOTFOUND}" = "$scdoc" ]; then
    local seite
    # English untranslated, German in de/.
    for seite in "$quelle"/doc/en/*.scd; do
      seite=$(basename "$seite" .scd)
      muss+=("$ziel$(voll "$prefix" "$mandir")/man${seite##*.}/$seite")
    done
    for seite in "$quelle"/doc/*.scd; do
      seite=$(basename "$seite" .scd)
      muss+=("$ziel$(voll "$prefix" "$mandir")/de/man${seite##*.}/$seite")
    done
  fi
  local datei
  for datei in "${muss[@]}"; do
    [ -f "$datei" ] || fehler "missing: ${datei#$ziel}"
  done

  # Nothing of the build tree's own: the sim programs, probes, build tools,
  # test programs, settings files.
  local fremd
  fremd=$(find "$ziel" -type f \( -name '*-sim' -o -name '*probe*' -o -name 'schrift_gen' -o -name 'symbol_gen' -o -name 'zeitdienst-attrappe' -o -name '*_tests' \
    -o -name 'x-schliessen' -o -name 'fuzz_*' -o -name '*.DAT' -o -name '*.in' \) -print)
  [ -z "$fremd" ] || fehler "installed by mistake: $fremd"

  # The programs are stripped.
  for datei in "$bin"/*; do
    if head -c 4 "$datei" | grep -q 'ELF' && readelf -S "$datei" | grep -q '\.symtab'; then
      fehler "not stripped: ${datei#$ziel}"
    fi
  done

  # The units: lines that must be there, word for word.
  local zeilen=(
    "taktboot.service|ExecStart=$prefix/$bindir/taktboot"
    "taktboot.service|Before=getty-pre.target systemd-user-sessions.service display-manager.service"
    "taktboot.service|Wants=getty-pre.target"
    "taktboot.service|Before=time-set.target"
    "taktboot.service|Wants=time-set.target"
    "taktboot.service|Documentation=man:taktboot(8)"
    "taktboot.service|ConditionPathExists=/dev/tty1"
    "taktboot.service|Environment=TAKTBOOT_TASTENFRIST=300"
    "taktboot.service|TTYPath=/dev/tty1"
    "taktboot-taeglich.service|ExecStart=$prefix/$bindir/taktboot --taeglich"
    "taktboot-taeglich.service|Type=oneshot"
    "taktboot-taeglich.service|After=taktboot.service"
    "taktboot-taeglich.service|StandardInput=null"
    "taktboot-taeglich.timer|OnCalendar=*-*-* 12:00:00"
    "taktboot-taeglich.timer|Persistent=true"
    "taktboot-taeglich.timer|WantedBy=timers.target"
  )
  local eintrag
  for eintrag in "${zeilen[@]}"; do
    grep -qxF -- "${eintrag#*|}" "$units/${eintrag%%|*}" || fehler "${eintrag%%|*} lacks the line: ${eintrag#*|}"
  done
  grep -q '^RandomizedDelaySec=[1-9]' "$units/taktboot-taeglich.timer" || fehler "the timer has no randomised delay"
  ! grep -q '@' "$units"/taktboot* || fehler "a placeholder was left in a unit"
  # The daily run never holds a terminal.
  ! grep -q '^TTYPath\|^StandardInput=tty' "$units/taktboot-taeglich.service" || fehler "the daily run uses a terminal"
  # Ordered after plymouth-quit-wait.service (itself after the logins), the
  # boot unit would form a cycle with its Before= of the logins.
  ! grep -q '^After=.*plymouth-quit-wait' "$units/taktboot.service" || fehler "ordering cycle with plymouth-quit-wait.service"

  # The state directory: setgid and group-writable, with an empty INI.
  [ "$(stat -c %a "$ziel$zustand")" = 2775 ] || fehler "state directory mode $(stat -c %a "$ziel$zustand")"
  [ "$(stat -c %a "$ziel$zustand/taktboot.INI")" = 644 ] || fehler "INI mode $(stat -c %a "$ziel$zustand/taktboot.INI")"
  [ ! -s "$ziel$zustand/taktboot.INI" ] || fehler "the new INI is not empty"

  # The group and the directory's owner, as the installed sysusers.d and
  # tmpfiles.d files set them up, applied to the scratch root.
  if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the group set-up (chown) not checked"
  elif command -v systemd-sysusers >/dev/null && command -v systemd-tmpfiles >/dev/null; then
    mkdir -p "$ziel/etc"
    touch "$ziel/etc/passwd" "$ziel/etc/group" "$ziel/etc/shadow" "$ziel/etc/gshadow"
    systemd-sysusers --root="$ziel" "$ziel$prefix/lib/sysusers.d/taktwart.conf" >/dev/null 2>&1 \
      || fehler "systemd-sysusers failed on the installed file"
    local gid
    gid=$(sed -n 's/^taktwart:x:\([0-9]*\):.*/\1/p' "$ziel/etc/group")
    [ -n "$gid" ] || fehler "no group taktwart created"
    systemd-tmpfiles --root="$ziel" --create "$ziel$prefix/lib/tmpfiles.d/taktwart.conf" \
      || fehler "systemd-tmpfiles failed on the installed file"
    [ "$(stat -c '%a %u %g' "$ziel$zustand")" = "2775 0 $gid" ] \
      || fehler "state directory after tmpfiles: $(stat -c '%a %u %g' "$ziel$zustand"), group taktwart is $gid"
    [ "$(stat -c '%a %u %g' "$ziel$zustand/taktboot.INI")" = "644 0 0" ] \
      || fehler "INI after tmpfiles: $(stat -c '%a %u %g' "$ziel$zustand/taktboot.INI")"
    [ "$(stat -c '%a %u %g' "$ziel$zustand/taktwart.LCK")" = "660 0 $gid" ] \
      || fehler "lock file after tmpfiles: $(stat -c '%a %u %g' "$ziel$zustand/taktwart.LCK")"
  else
    echo "systemd-sysusers or systemd-tmpfiles missing: the group set-up not checked"
  fi

  # systemd-analyze verify, on copies whose programs point into the scratch
  # root and with the installed man pages, so that it checks both.
  if command -v systemd-analyze >/dev/null; then
    local pruef=$arbeit/verify-$(basename "$ziel") man=()
    mkdir -p "$pruef"
    for datei in "$units"/taktboot*; do
      sed "s|^\(ExecStart=\)$prefix/|\1$ziel$prefix/|" "$datei" > "$pruef/$(basename "$datei")"
    done
    [ ${#muss[@]} -gt 8 ] || man=(--man=no)
    local ausgabe
    if ! ausgabe=$(MANPATH=$ziel$(voll "$prefix" "$mandir") systemd-analyze verify "${man[@]}" "$pruef"/* 2>&1) \
       || [ -n "$ausgabe" ]; then
      fehler "systemd-analyze verify: $ausgabe"
    fi
  else
    echo "systemd-analyze missing: units not verified"
  fi
}

# 1. The configured prefix; then a reinstall over it keeps a stored INI.
fall="configured prefix $konfig_prefix"
ziel=$arbeit/konfiguriert
DESTDIR=$ziel cmake --install "$build" >"$arbeit/log" 2>&1 || { cat "$arbeit/log"; fehler "install failed"; }
pruefen "$konfig_prefix" "$ziel"
printf '/usr/bin/taktwart' > "$ziel$zustand/taktboot.INI"
DESTDIR=$ziel cmake --install "$build" >"$arbeit/log" 2>&1 || { cat "$arbeit/log"; fehler "reinstall failed"; }
[ "$(cat "$ziel$zustand/taktboot.INI")" = /usr/bin/taktwart ] || fehler "a reinstall emptied taktboot.INI"

# 2. A prefix given only at install time.
fall="install-time prefix"
ziel=$arbeit/anders
DESTDIR=$ziel cmake --install "$build" --prefix /opt/taktwart-anders >"$arbeit/log" 2>&1 \
  || { cat "$arbeit/log"; fehler "install failed"; }
pruefen /opt/taktwart-anders "$ziel"
[ ! -e "$ziel$konfig_prefix/$bindir/taktboot" ] || fehler "programs installed to the configured prefix too"

echo "install checks passed"
