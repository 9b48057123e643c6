#!/usr/bin/env bash
# The Debian packages, built with dpkg-buildpackage from a scratch copy of the
# source (it writes its results beside the source tree), never installed:
#   - taktboot: the boot program, taktdrift, the three units, the sysusers.d
#     and tmpfiles.d files, the state directory without an INI (an upgrade
#     must not empty a stored one), their man pages in English and German, the
#     README and NEWS; no SDL or X library among its dependencies, and it
#     takes over the files of the single package of before (Breaks and
#     Replaces); it provides time-daemon and conflicts with no time service;
#   - installed into a minimal bookworm (a simulation, apt-get install -s,
#     against the dpkg status of such a root made from this machine's package
#     lists), taktboot pulls in no network time service, with recommends or
#     without; skipped (exit 77, after all other checks) where this machine
#     has no package lists;
#   - taktwart: the settings screen, its man page, the menu entry and the
#     icons, depending on exactly the same version of taktboot;
#   - both together hold everything that cmake --install puts in for the same
#     build, each file once, and the copyright file;
#   - the unit names /usr/bin/taktboot; the copyright file carries the
#     acknowledgement the Hershey fonts' licence asks for;
#   - one version: the package's is the build's (CMake) and the one that
#     --version, NEWS and the man pages name;
#   - the upgrade from the single package: the state directory, which it
#     held, stays in the package taktwart, which apt unpacks first;
#   - the maintainer scripts create the group and the directory's owner, and
#     leave both units neither enabled nor started;
#   - the postinst's group and directory set-up, applied to the unpacked
#     package as a scratch root;
#   - lintian reports no errors (its tags, --pedantic -I, are shown).
# Usage: paket.sh BUILD_DIR SOURCE_DIR      (exit 77 = skipped)
set -euo pipefail

quelle=$(cd "${2:?source directory}" && pwd)
for werkzeug in dpkg-buildpackage dpkg-checkbuilddeps dpkg-deb dh lintian; do
  command -v "$werkzeug" >/dev/null || { echo "$werkzeug missing: skipped"; exit 77; }
done

arbeit=$(mktemp -d /tmp/taktwart-paket-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FAIL: $*"; exit 1; }

# The copy leaves out version control and every build directory.
baum=$arbeit/taktwart
mkdir "$baum"
tar -C "$quelle" --exclude=./.git --exclude='./build' --exclude='./build-*' --exclude='./obj-*' \
  --exclude=./debian/taktwart --exclude=./debian/.debhelper -cf - . | tar -C "$baum" -xf -
cd "$baum"
if ! dpkg-checkbuilddeps >"$arbeit/deps" 2>&1; then
  echo "build dependencies missing, skipped: $(cat "$arbeit/deps")"
  exit 77
fi

beginn=$(date +%s%N)
if ! DEB_BUILD_OPTIONS="parallel=4 nocheck" dpkg-buildpackage -us -uc -b >"$arbeit/bau.log" 2>&1; then
  tail -n 60 "$arbeit/bau.log"
  fehler "dpkg-buildpackage failed"
fi
echo "package built in $(( ($(date +%s%N) - beginn) / 1000000 )) ms"
boot_deb=$(ls "$arbeit"/taktboot_*.deb)
deb=$(ls "$arbeit"/taktwart_*.deb)
version=$(dpkg-deb -f "$deb" Version)

liste() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort; }
liste "$boot_deb" >"$arbeit/liste.taktboot"
liste "$deb" >"$arbeit/liste.taktwart"
cat "$arbeit/liste.taktboot" "$arbeit/liste.taktwart" | sort >"$arbeit/liste"

# hat PAKET ANDERES DATEI...: the files that package must hold, and the other must not.
hat() {
  local paket=$1 anderes=$2 datei
  shift 2
  for datei in "$@"; do
    grep -qxF "$datei" "$arbeit/liste.$paket" || fehler "the package $paket lacks $datei"
    ! grep -qxF "$datei" "$arbeit/liste.$anderes" || fehler "the package $anderes holds $datei too"
  done
}
hat taktboot taktwart /usr/bin/taktboot /usr/bin/taktdrift \
  /lib/systemd/system/taktboot.service /lib/systemd/system/taktboot-taeglich.service \
  /lib/systemd/system/taktboot-taeglich.timer \
  /usr/lib/sysusers.d/taktwart.conf /usr/lib/tmpfiles.d/taktwart.conf \
  /usr/share/man/man8/taktboot.8.gz /usr/share/man/man1/taktdrift.1.gz \
  /usr/share/man/de/man8/taktboot.8.gz /usr/share/man/de/man1/taktdrift.1.gz /usr/share/doc/taktboot/copyright \
  /usr/share/doc/taktboot/README.md.gz /usr/share/doc/taktboot/NEWS.gz
symbole=()
for n in 16 22 24 32 48 64 128 256; do
  symbole+=("/usr/share/icons/hicolor/${n}x${n}/apps/taktwart.png")
done
hat taktwart taktboot /usr/bin/taktwart /usr/share/man/man8/taktwart.8.gz /usr/share/man/de/man8/taktwart.8.gz \
  /usr/share/applications/taktwart.desktop "${symbole[@]}"
grep -qxF /usr/share/doc/taktwart/copyright "$arbeit/liste.taktwart" || fehler "the package taktwart lacks its copyright file"
for seite in "$quelle"/doc/en/*.scd; do
  seite=$(basename "$seite" .scd)
  grep -qxF "/usr/share/man/man${seite##*.}/$seite.gz" "$arbeit/liste" || fehler "no package holds the man page $seite"
done
for seite in "$quelle"/doc/*.scd; do
  seite=$(basename "$seite" .scd)
  grep -qxF "/usr/share/man/de/man${seite##*.}/$seite.gz" "$arbeit/liste" || fehler "no package holds the German page $seite"
done
# Both packages list the state directory: apt unpacks the new taktwart before
# taktboot on the upgrade from the single package (taktboot breaks it), and a
# directory that the old package held and no new one lists is removed, which
# fails with the settings in it ("unable to delete old directory").
for paket in taktboot taktwart; do
  grep -qxF /var/lib/taktwart "$arbeit/liste.$paket" || fehler "the package $paket does not list /var/lib/taktwart"
done
! grep -q -- '-sim$\|\.DAT$\|/var/lib/taktwart/taktboot\.INI$' "$arbeit/liste" \
  || fehler "the package holds: $(grep -- '-sim$\|\.DAT$\|\.INI$' "$arbeit/liste")"

# Dependencies: the boot program needs no graphics stack; the settings screen
# exactly this taktboot; taktboot replaces the files of the old single package.
boot_dep=$(dpkg-deb -f "$boot_deb" Depends)
echo "taktboot depends on: $boot_dep"
! grep -qiE 'sdl|x11|libx|wayland|pulse|asound|gl[0-9a-z]*|vorbis|mpg' <<<"$boot_dep" \
  || fehler "taktboot depends on a graphics or sound library: $boot_dep"
grep -qF "taktboot (= $version)" <<<"$(dpkg-deb -f "$deb" Depends)" \
  || fehler "taktwart does not depend on taktboot (= $version): $(dpkg-deb -f "$deb" Depends)"
grep -qi 'sdl2' <<<"$(dpkg-deb -f "$deb" Depends)" || fehler "taktwart lacks its SDL2 dependency"
for feld in Breaks Replaces; do
  [ "$(dpkg-deb -f "$boot_deb" "$feld")" = "taktwart (<< 4.00.1~)" ] \
    || fehler "taktboot's $feld: $(dpkg-deb -f "$boot_deb" "$feld")"
done
dpkg --compare-versions "$version" gt 4.00 || fehler "version $version does not upgrade the single package 4.00"
# A time service of its own, so that systemd's recommendation of
# "systemd-timesyncd | time-daemon" is met; beside any other one.
[ "$(dpkg-deb -f "$boot_deb" Provides)" = "time-daemon" ] || fehler "taktboot provides: $(dpkg-deb -f "$boot_deb" Provides)"
[ -z "$(dpkg-deb -f "$boot_deb" Conflicts)" ] || fehler "taktboot conflicts with: $(dpkg-deb -f "$boot_deb" Conflicts)"
echo "package sizes (KiB installed): taktboot $(dpkg-deb -f "$boot_deb" Installed-Size)," \
  "taktwart $(dpkg-deb -f "$deb" Installed-Size); files: $(stat -c %s "$boot_deb") and $(stat -c %s "$deb") bytes"

# Whatever the install of the package's own build puts in is in the package
# too (man pages compressed), the INI apart.
obj=$(ls -d "$baum"/obj-* | head -n 1)
DESTDIR=$arbeit/vergleich cmake --install "$obj" >/dev/null 2>&1 || fehler "cmake --install of the package build failed"
(cd "$arbeit/vergleich" && find . -type f -o -type l) | sed 's|^\.||' | sort | while read -r datei; do
  case $datei in
    */taktboot.INI) continue ;;
    /usr/share/man/*) datei=$datei.gz ;;
  esac
  grep -qxF "$datei" "$arbeit/liste" || { echo "FAIL: cmake --install puts in $datei, the package does not"; exit 1; }
done

wurzel=$arbeit/wurzel
dpkg-deb -x "$boot_deb" "$wurzel"
dpkg-deb -x "$deb" "$wurzel"

# One version: CMake's of the package build, the package's, --version's (run
# as nobody when this is root), NEWS's newest and the man pages'.
cmake_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$obj/CMakeCache.txt")
[ "$cmake_version" = "$version" ] || fehler "the package is $version, CMake's version $cmake_version"
als=()
[ "$(id -u)" -ne 0 ] || als=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
chmod 755 "$arbeit" "$wurzel" "$wurzel/usr" "$wurzel/usr/bin"
for programm in taktboot taktdrift taktwart; do
  zeile=$(env -u DISPLAY -u WAYLAND_DISPLAY "${als[@]}" "$wurzel/usr/bin/$programm" --version </dev/null 2>&1) \
    || fehler "$programm --version failed: $zeile"
  [ "$zeile" = "$programm (TAKTWART) $version" ] || fehler "$programm --version: $zeile"
done
zcat "$wurzel/usr/share/doc/taktboot/NEWS.gz" | grep -m1 -E '^[0-9]+\.[0-9]+' | grep -q "^$version " \
  || fehler "NEWS does not begin with $version: $(zcat "$wurzel/usr/share/doc/taktboot/NEWS.gz" | grep -m1 -E '^[0-9]+\.')"
for seite in man8/taktboot.8 de/man8/taktboot.8 man8/taktwart.8 de/man8/taktwart.8 man1/taktdrift.1 de/man1/taktdrift.1; do
  zcat "$wurzel/usr/share/man/$seite.gz" | grep -m1 '^\.TH ' | grep -qF "\"TAKTWART $version\"" \
    || fehler "$seite: $(zcat "$wurzel/usr/share/man/$seite.gz" | grep -m1 '^\.TH ')"
done
grep -qxF 'ExecStart=/usr/bin/taktboot' "$wurzel/lib/systemd/system/taktboot.service" || fehler "ExecStart of the boot unit"
grep -qxF 'ExecStart=/usr/bin/taktboot --taeglich' "$wurzel/lib/systemd/system/taktboot-taeglich.service" \
  || fehler "ExecStart of the daily unit"
for zeile in 'The Hershey Fonts were originally created by Dr.' 'A. V. Hershey while working at the U. S.' \
             'National Bureau of Standards.' 'James Hurt' 'Cognition, Inc.' '900 Technology Park Drive' \
             'Billerica, MA 01821' '(mit-eddie!ci-dandelion!hurt)'; do
  grep -qF -- "$zeile" "$wurzel/usr/share/doc/taktboot/copyright" || fehler "copyright lacks: $zeile"
done

# Maintainer scripts: group and directory set up; the units known to
# deb-systemd-helper but only re-enabled where the administrator had them on;
# nothing started.
dpkg-deb -e "$boot_deb" "$arbeit/steuer"
postinst=$arbeit/steuer/postinst
grep -q 'systemd-sysusers .*taktwart.conf' "$postinst" || fehler "the postinst does not create the group"
grep -q 'systemd-tmpfiles .*--create taktwart.conf' "$postinst" || fehler "the postinst does not set up the directory"
[ "$(grep -n 'systemd-sysusers' "$postinst" | cut -d: -f1)" -lt "$(grep -n 'systemd-tmpfiles ' "$postinst" | cut -d: -f1)" ] \
  || fehler "the postinst sets up the directory before the group exists"
for unit in taktboot.service taktboot-taeglich.timer; do
  grep -q "deb-systemd-helper debian-installed '$unit'" "$postinst" || fehler "$unit is not handled as left disabled"
done
! grep -q 'deb-systemd-invoke' "$postinst" || fehler "the postinst starts a unit"
grep -q 'rm -rf /var/lib/taktwart' "$arbeit/steuer/postrm" || fehler "purge keeps the state directory"

# The postinst's two commands, on the unpacked package as a scratch root.
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the group set-up (chown) not checked"
elif command -v systemd-sysusers >/dev/null && command -v systemd-tmpfiles >/dev/null; then
  mkdir -p "$wurzel/etc"
  touch "$wurzel/etc/passwd" "$wurzel/etc/group" "$wurzel/etc/shadow" "$wurzel/etc/gshadow"
  systemd-sysusers --root="$wurzel" taktwart.conf >/dev/null 2>&1 || fehler "systemd-sysusers failed"
  gid=$(sed -n 's/^taktwart:x:\([0-9]*\):.*/\1/p' "$wurzel/etc/group")
  [ -n "$gid" ] || fehler "no group taktwart"
  systemd-tmpfiles --root="$wurzel" --create taktwart.conf || fehler "systemd-tmpfiles failed"
  [ "$(stat -c '%a %u %g' "$wurzel/var/lib/taktwart")" = "2775 0 $gid" ] \
    || fehler "state directory: $(stat -c '%a %u %g' "$wurzel/var/lib/taktwart")"
  [ "$(stat -c '%a %u %g %s' "$wurzel/var/lib/taktwart/taktboot.INI")" = "644 0 0 0" ] \
    || fehler "taktboot.INI: $(stat -c '%a %u %g %s' "$wurzel/var/lib/taktwart/taktboot.INI")"
  [ "$(stat -c '%a %u %g' "$wurzel/var/lib/taktwart/taktwart.LCK")" = "660 0 $gid" ] \
    || fehler "taktwart.LCK: $(stat -c '%a %u %g' "$wurzel/var/lib/taktwart/taktwart.LCK")"
else
  echo "systemd-sysusers or systemd-tmpfiles missing: postinst set-up not checked"
fi

lintian_frei=()
[ "$(id -u)" -ne 0 ] || lintian_frei=(--allow-root)
# Every tag shown, the pedantic and informational ones too (the German words
# that lintian takes for misspelt English are overridden, with the reason).
if ! lintian "${lintian_frei[@]}" --pedantic -I --fail-on error "$boot_deb" "$deb" >"$arbeit/lintian" 2>&1; then
  cat "$arbeit/lintian"
  fehler "lintian reports errors"
fi
cat "$arbeit/lintian"

# taktboot installed into a minimal bookworm, simulated: the root that
# debootstrap --variant=minbase makes (the packages of priority required and
# what they depend on, without recommends), as a dpkg status made from this
# machine's package lists; apt-get writes nothing (no cache, simulation).
# Without a time service of its own, the systemd that taktboot pulls in would
# bring systemd-timesyncd with its recommends; the same simulation of systemd
# alone shows that the root has none.
apt_sim() {
  "${als[@]}" apt-get -s -o Dir::State::status="$1" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
    -o APT::Install-Recommends="$2" install "${@:3}" 2>&1
}
if ! command -v apt-get >/dev/null || ! apt-cache -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= show systemd >/dev/null 2>&1; then
  echo "all other package checks passed; skipped: this machine has no package lists for the simulated install (apt-get update)"
  exit 77
fi
leer=$arbeit/status.leer
minimal=$arbeit/status.minimal
: >"$leer"
chmod 644 "$leer" "$boot_deb"
pflicht=$(apt-cache -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= dumpavail \
  | awk -v RS= '/\nPriority: required/ {print}' | sed -n 's/^Package: //p' | sort -u)
# shellcheck disable=SC2086 # one word per package
apt_sim "$leer" false $pflicht | sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' >"$arbeit/minimal.liste"
[ "$(wc -l <"$arbeit/minimal.liste")" -ge 50 ] || fehler "a minimal root of $(wc -l <"$arbeit/minimal.liste") packages"
# shellcheck disable=SC2046
apt-cache -o Dir::State::status="$leer" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
  show $(cat "$arbeit/minimal.liste") | awk -v RS= -v ORS='\n\n' '{ sub(/\n/, "\nStatus: install ok installed\n"); print }' >"$minimal"
chmod 644 "$minimal"
apt_sim "$minimal" true systemd | grep -q '^Inst systemd-timesyncd ' \
  || fehler "the simulated minimal root has a time service already: the check below would prove nothing"
for empfohlen in true false; do
  apt_sim "$minimal" "$empfohlen" "$boot_deb" >"$arbeit/sim.$empfohlen" || { cat "$arbeit/sim.$empfohlen"; fehler "apt-get -s failed"; }
  grep -q '^Inst taktboot ' "$arbeit/sim.$empfohlen" || { cat "$arbeit/sim.$empfohlen"; fehler "the simulation installs no taktboot"; }
  if grep -qE '^Inst (systemd-timesyncd|chrony|ntp|ntpsec|openntpd) ' "$arbeit/sim.$empfohlen"; then
    fehler "taktboot pulls in a network time service (recommends $empfohlen): $(grep -E '^Inst (systemd-timesyncd|chrony|ntp|ntpsec|openntpd) ' "$arbeit/sim.$empfohlen")"
  fi
  echo "into a minimal bookworm ($(wc -l <"$arbeit/minimal.liste") packages), taktboot pulls in with recommends $empfohlen:" \
    "$(sed -n 's/^Inst \([^ ]*\) .*/\1/p' "$arbeit/sim.$empfohlen" | paste -sd ' ')"
done
echo "package checks passed"
