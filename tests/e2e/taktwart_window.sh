#!/usr/bin/env bash
# The real taktwart in a real window, as a person would use it: an X server
# (Xvfb), the pointer moved and clicked with xdotool, screenshots with xwd.
# Runs the program as an unprivileged user, from a scratch directory holding a
# copy of the program and its settings file. It hovers over "Beenden" (the help
# text and the smiley appear), measures the CPU time of the idle screen with the
# clocks running, clicks "Beenden" and expects exit code 0 and an untouched
# settings file.
#   tests/e2e/taktwart_window.sh BUILD_DIR
# Exit 77 (skipped) when Xvfb, xdotool, xwd or ImageMagick are missing.
set -u

build=${1:?usage: taktwart_window.sh BUILD_DIR}
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool xwd convert
e2e_gebaut "$build" taktwart

e2e_verzeichnis taktwart-e2e
ppid_=""
aufraeumen() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
}

zeigen() { e2e_zeigen "$arbeit/aus.txt"; }

e2e_kopieren "$build" taktwart
e2e_dat "2 5" >"$arbeit/taktwart.DAT"
cp "$arbeit/taktwart.DAT" "$arbeit/vorher.DAT"
if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$arbeit"; fi

e2e_xvfb 1024x768x24
export DISPLAY=$anzeige

ms() { date +%s%3N; }
bildschirm() { xwd -root -silent | convert xwd:- "png:$1"; }
# The colour of one screen pixel as "R,G,B".
pixel() { convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.g+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:; }
# Whether "R,G,B" is close to a palette colour given on the adapter's 0..63 scale.
nahe() { echo "$1" | awk -F, -v r="$2" -v g="$3" -v b="$4" \
    '{ dr = $1 - r * 255 / 63; dg = $2 - g * 255 / 63; db = $3 - b * 255 / 63; exit !(dr*dr + dg*dg + db*db < 150) }'; }

start=$(ms)
(cd "$arbeit" && exec "${als[@]}" ./taktwart </dev/null >"$arbeit/aus.txt" 2>&1) &
ppid_=$!

e2e_fenster "$ppid_"
eval "$(xdotool getwindowgeometry --shell "$fenster")"   # X, Y, WIDTH, HEIGHT
faktor=$((WIDTH / 640))
[ "$faktor" -ge 1 ] || fehler "window narrower than 640 ($WIDTH)"
# The window icon is the 64-pixel menu icon, pixel for pixel (0xAARRGGBB).
xprop -id "$fenster" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' >"$arbeit/icon.txt"
{ echo 64; echo 64; convert "$build/taktwart.dir/taktwart-64.png" -depth 8 bgra:- | od -An -tu4 -v | tr -s ' ' '\n' | sed '/^$/d'; } >"$arbeit/icon_soll.txt"
cmp -s "$arbeit/icon.txt" "$arbeit/icon_soll.txt" || fehler "window icon is not taktwart-64.png ($(head -c 60 "$arbeit/icon.txt" | tr '\n' ' '))"
# Screen position of a point of the 640 x 480 picture.
px() { echo $((X + $1 * faktor + faktor / 2)); }
py() { echo $((Y + $2 * faktor + faktor / 2)); }

# The first full screen: the help area (drawn last) is cream.
voll=""
for _ in $(seq 100); do
    bildschirm "$arbeit/start.png"
    if nahe "$(pixel "$arbeit/start.png" "$(px 320 0)" "$(py 0 470)")" 60 60 45; then voll=$(ms); break; fi
    sleep 0.02
done
[ -n "$voll" ] || fehler "the settings screen was not drawn"
echo "start-up to the first full screen: $((voll - start)) ms (window ${WIDTH}x${HEIGHT}, factor $faktor)"

# The pointer (its hot spot is pure black) disappears over the analog clock
# and is back as soon as it leaves, however long it stayed there.
schwarz() { [ "$(pixel "$1" "$(px "$2" 0)" "$(py 0 "$3")")" = "0,0,0" ]; }
xdotool mousemove "$(px 400 0)" "$(py 0 300)"
sleep 0.4
bildschirm "$arbeit/zeiger.png"
schwarz "$arbeit/zeiger.png" 400 300 || fehler "no pointer on the screen"
xdotool mousemove "$(px 560 0)" "$(py 0 30)"
sleep 1.2
bildschirm "$arbeit/uhr.png"
schwarz "$arbeit/uhr.png" 560 30 && fehler "the pointer covers the analog clock"
xdotool mousemove "$(px 400 0)" "$(py 0 300)"
sleep 0.4
bildschirm "$arbeit/zeiger.png"
schwarz "$arbeit/zeiger.png" 400 300 || fehler "the pointer stayed hidden after leaving the clock"

# Hover over "Beenden": the smiley and "Programm beenden." appear.
xdotool mousemove "$(px 300 0)" "$(py 0 422)"
sleep 0.6
bildschirm "$arbeit/hover.png"
cp "$arbeit/hover.png" "$build/e2e_taktwart_hover.png" 2>/dev/null
nahe "$(pixel "$arbeit/hover.png" "$(px 25 0)" "$(py 0 459)")" 60 0 40 || fehler "no smiley in the help area"

# Idle with the clocks running: CPU time over 5 seconds.
takte=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$ppid_/stat"; }
c0=$(cpu); t0=$(ms)
sleep 5
c1=$(cpu); t1=$(ms)
prozent=$(( (c1 - c0) * 100000 / takte / (t1 - t0) ))
echo "idle settings screen: ${prozent}% of one core"
[ "$prozent" -lt 50 ] || fehler "the idle screen keeps a core busy (${prozent}%)"

# The clocks ran: the digital readout changed.
bildschirm "$arbeit/spaeter.png"
cp "$arbeit/spaeter.png" "$build/e2e_taktwart.png" 2>/dev/null
a=$(convert "$arbeit/hover.png" -crop "$((64 * faktor))x$((8 * faktor))+$(( $(px 510 0) - faktor / 2 ))+$(( $(py 0 81) - faktor / 2 ))" +repage -format '%#' info:)
b=$(convert "$arbeit/spaeter.png" -crop "$((64 * faktor))x$((8 * faktor))+$(( $(px 510 0) - faktor / 2 ))+$(( $(py 0 81) - faktor / 2 ))" +repage -format '%#' info:)
[ "$a" != "$b" ] || fehler "the digital clock stood still"

# A click as a hand makes it: the button held for a moment.
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
e2e_ende_abwarten "$ppid_" 5 || fehler "taktwart still running after Beenden"
status=$e2e_status
ppid_=""
[ "$status" -eq 0 ] || fehler "exit status $status"
cmp -s "$arbeit/taktwart.DAT" "$arbeit/vorher.DAT" || fehler "the settings file changed without a change"
echo "ok"
