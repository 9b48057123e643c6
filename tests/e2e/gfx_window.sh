#!/usr/bin/env bash
# The real graphics window: gfx-probe runs under Xvfb as an unprivileged user,
# xdotool clicks and types at it, xwd photographs it, and the photograph must
# match the sim's picture of the same drawing pixel for pixel.
# Usage: gfx_window.sh BUILD_DIR. Exit 77 (skipped) when a tool is missing.
set -euo pipefail

build=$(cd "${1:?usage: gfx_window.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/prelude.sh"
e2e_braucht Xvfb xdotool xwd convert compare
e2e_gebaut "$build" gfx-probe gfx-probe-sim

e2e_verzeichnis gfx-window
dir=$arbeit
chmod 777 "$dir"
probe=""
aufraeumen() {
  [ -n "$probe" ] && kill "$probe" 2>/dev/null || true
}
# The probe runs from a copy in the scratch directory.
e2e_kopieren "$build" gfx-probe

zeigen() {
  echo "--- probe output"; cat "$dir/out" 2>/dev/null || true
  echo "--- probe errors"; cat "$dir/err" 2>/dev/null || true
}

# Waits up to $2 seconds for a line matching $1 in the probe's output.
warte_auf() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    grep -qE "$1" "$dir/out" 2>/dev/null && return 0
    sleep 0.1
  done
  fehler "no line matching '$1' after $2 s"
}

# R,G,B of one pixel of a picture.
farbe() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 \
    -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}

erwarte_farbe() {   # picture x y r,g,b
  local ist
  ist=$(farbe "$1" "$2" "$3")
  [ "$ist" = "$4" ] || fehler "pixel ($2, $3) of $(basename "$1") is $ist, expected $4"
}

foto() {
  xwd -silent -id "$fenster" | convert xwd:- "$dir/$1"
}

# A screen of 1024 x 768 holds the window at scale 1.
e2e_xvfb 1024x768x24
export DISPLAY=$anzeige

starte_probe() {
  "${als[@]}" env DISPLAY="$DISPLAY" "$dir/gfx-probe" --seit "$(date +%s%N)" </dev/null >"$dir/out" 2>"$dir/err" &
  probe=$!
  warte_auf '^bereit' 20
  e2e_fenster "$probe"
}

probe_endet() {
  e2e_ende_abwarten "$probe" 5 || fehler "probe still running after $1"
  [ "$e2e_status" = 0 ] || fehler "probe ended with status $e2e_status"
  probe=""
}

starte_probe
echo "$(grep '^bereit' "$dir/out")"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fehler "window is ${WIDTH}x${HEIGHT}, expected 640x480"

# A quick click (press and release at once) still reaches the polling program,
# and is still down for the reads that follow.
xdotool mousemove --window "$fenster" 150 150 click 1
warte_auf '^links 150 150$' 5
warte_auf '^noch ' 5
grep -q '^noch 1$' "$dir/out" || fehler "the click was gone at the second read"

# A quick click while the program sits in a delay: the first poll after the
# delay sees it, and so does the one right after (a cancel read as
# "right button?" twice must not lose it between the two).
xdotool key --window "$fenster" p
sleep 0.1
xdotool click 1
warte_auf '^nach_pause ' 5
grep -q '^nach_pause 1 1$' "$dir/out" || fehler "the click came during the delay: $(grep '^nach_pause' "$dir/out")"

# Keys from the window in DOS codes.
xdotool type --window "$fenster" '1-,.'
xdotool key --window "$fenster" Return BackSpace Escape Up
warte_auf '^taste 72$' 5
tasten=$(grep '^taste' "$dir/out" | awk '{print $2}' | tr '\n' ' ')
[ "$tasten" = "112 49 45 44 46 13 8 27 0 72 " ] || fehler "keys came as '$tasten'"

# The pointer: a white arrow with a black edge, hot spot at the click.
foto mit_zeiger.png
erwarte_farbe "$dir/mit_zeiger.png" 150 150 0,0,0
erwarte_farbe "$dir/mit_zeiger.png" 152 155 255,255,255
erwarte_farbe "$dir/mit_zeiger.png" 200 120 255,0,0      # palette entry 4 set to pure red
erwarte_farbe "$dir/mit_zeiger.png" 400 120 0,255,0      # entry 2 set to pure green
erwarte_farbe "$dir/mit_zeiger.png" 20 80 0,0,170        # entry 1 as the VGA has it

# Without the pointer the window is the framebuffer, as the sim paints it.
xdotool key --window "$fenster" h
warte_auf '^versteckt$' 5
foto ohne_zeiger.png
(cd "$dir" && "$build/gfx-probe-sim" --png "$dir/sim.png" -- --bild >/dev/null)
unterschied=$(compare -metric AE "$dir/sim.png" "$dir/ohne_zeiger.png" null: 2>&1 || true)
[ "$unterschied" = 0 ] || fehler "window and sim picture differ in $unterschied pixels"

# The program puts the pointer somewhere: the real pointer goes there too.
xdotool key --window "$fenster" w
warte_auf '^gesetzt 320 400$' 5
eval "$(xdotool getmouselocation --shell)"
[ "$X" = $((320 + $(xdotool getwindowgeometry --shell "$fenster" | sed -n 's/^X=//p'))) ] &&
  [ "$Y" = $((400 + $(xdotool getwindowgeometry --shell "$fenster" | sed -n 's/^Y=//p'))) ] ||
  fehler "the pointer is at ($X, $Y) on the screen, not at (320, 400) in the window"

# The right button ends the probe.
xdotool mousemove --window "$fenster" 600 20 click 3
warte_auf '^rechts 600 20$' 5
probe_endet "the right click"

# The window's close button is a press of the right button.
if [ -x "$build/x-schliessen" ]; then
  starte_probe
  xdotool mousemove --window "$fenster" 300 400
  sleep 0.2
  "$build/x-schliessen" "$fenster"
  warte_auf '^rechts 300 400$' 5
  probe_endet "the close button"
  echo "OK: the close button is a right-button press"
else
  echo "note: x-schliessen not built, close button not tried"
fi
echo "OK: window, pointer, clicks, keys and picture"
