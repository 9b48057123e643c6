#!/usr/bin/env bash
# The menu entry and the icon: the .desktop file passes desktop-file-validate,
# names the program and its icon and has its texts and keywords in English with
# German translations; an install into a scratch DESTDIR puts
# the entry under share/applications and the icon at every size under
# share/icons/hicolor.
#   tests/e2e/desktop_dateien.sh BUILD_DIR
# Exit 77 (skipped) when desktop-file-validate is missing.
set -u

build=${1:?usage: desktop_dateien.sh BUILD_DIR}
quelle=$(cd "$(dirname "$0")/../.." && pwd)
eintrag="$quelle/dist/taktwart.desktop"
. "$(dirname "$0")/prelude.sh"
e2e_braucht desktop-file-validate

meldung=$(desktop-file-validate "$eintrag" 2>&1) || fehler "desktop-file-validate: $meldung"
[ -z "$meldung" ] || fehler "desktop-file-validate warns: $meldung"
for zeile in 'Type=Application' 'Exec=taktwart' 'Icon=taktwart' 'Terminal=false' 'Categories=Settings;'; do
    grep -qx "$zeile" "$eintrag" || fehler "no line $zeile"
done
# English texts with German translations, as menus in any language expect.
for feld in Name GenericName Comment Keywords; do
    grep -qE "^$feld=[ -~]+$" "$eintrag" || fehler "no English $feld"
    grep -qE "^$feld\[de\]=." "$eintrag" || fehler "no German $feld[de]"
done
grep -q '^Comment\[de\]=.*[äöüß]' "$eintrag" || fehler "the German comment is not German"
# The default keywords are English: none of the German ones among them.
! grep -qE '^Keywords=(.*;)?(Uhr|Zeit|Datum|Abweichung|Korrektur);' "$eintrag" || fehler "German words in the default Keywords"
grep -qE '^Keywords\[de\]=(.*;)?Uhr;' "$eintrag" || fehler "Keywords[de] lacks Uhr"

e2e_verzeichnis taktwart-desktop
ziel=$arbeit
DESTDIR="$ziel" cmake --install "$build" --prefix /usr >"$ziel.log" 2>&1 || { cat "$ziel.log"; rm -f "$ziel.log"; fehler "install failed"; }
rm -f "$ziel.log"
cmp -s "$eintrag" "$ziel/usr/share/applications/taktwart.desktop" || fehler "entry not installed"
for n in 16 22 24 32 48 64 128 256; do
    png="$ziel/usr/share/icons/hicolor/${n}x${n}/apps/taktwart.png"
    [ -f "$png" ] || fehler "no icon $png"
    # Width and height from the PNG header (IHDR).
    groesse=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$groesse" = "${n}x${n}" ] || fehler "icon ${n}x${n} is $groesse"
done
echo "ok"
