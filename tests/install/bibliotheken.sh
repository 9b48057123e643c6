#!/usr/bin/env bash
# The libraries the text programs link (their DT_NEEDED entries): taktboot runs
# at every boot, on machines without a desktop, so it links nothing but the
# C/C++ run-time (libsystemd is loaded only when the time service is asked);
# taktdrift may add libpng and zlib for its picture. Neither reaches SDL, X11, Wayland or a sound library, not even
# through the libraries they link. taktwart does link SDL2 and Xlib.
# Usage: bibliotheken.sh BUILD_DIR SOURCE_DIR      (exit 77 = skipped)
set -euo pipefail

build=$(cd "${1:?build directory}" && pwd)
command -v readelf >/dev/null || { echo "readelf missing: skipped"; exit 77; }
fehler() { echo "FAIL: $*"; exit 1; }

laufzeit='libc\.so|libm\.so|libstdc\+\+\.so|libgcc_s\.so|ld-linux|libsystemd\.so'
# A sanitizer build links the sanitizers' run-times too.
laufzeit+='|libasan\.so|libubsan\.so'

# pruefen PROGRAM EXTRA: every entry is the run-time, libsystemd or matches EXTRA.
pruefen() {
  local programm=$1 erlaubt="$laufzeit${2:+|$2}" eintraege fremd
  eintraege=$(readelf -d "$build/$programm" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$eintraege" ] || fehler "$programm: no libraries found"
  fremd=$(grep -vE "^($erlaubt)" <<<"$eintraege" || true)
  [ -z "$fremd" ] || fehler "$programm links $(tr '\n' ' ' <<<"$fremd")"
  if command -v ldd >/dev/null && ldd "$build/$programm" | grep -qiE 'sdl|x11|xcb|wayland|pulse|asound|vorbis|mpg123'; then
    fehler "$programm reaches the graphics or sound stack: $(ldd "$build/$programm" | grep -iE 'sdl|x11|xcb|wayland|pulse|asound' | head -n 3)"
  fi
  echo "$programm: $(tr '\n' ' ' <<<"$eintraege")"
}
pruefen taktboot
pruefen taktdrift 'libpng16\.so|libz\.so'
readelf -d "$build/taktwart" | grep -q 'NEEDED.*libSDL2' || fehler "taktwart does not link SDL2"
echo "linked libraries as they should be"
