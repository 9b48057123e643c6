#!/usr/bin/env bash
# Installs the Debian packages TAKTWART needs.
#   scripts/install-deps.sh          what building and running need
#   scripts/install-deps.sh --tests  that and the tools of the test suite
# Idempotent: runs apt-get update and install only when a package is missing.
set -euo pipefail

# Building and running: compiler and CMake, SDL2 and Xlib for the window,
# libsystemd (sd-bus, to ask the time service to set the clock), libpng and
# zlib (the simulated machine's screen dumps, the packed console font), the
# fonts built into the programs, scdoc for the man pages.
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libx11-xcb-dev libpng-dev zlib1g-dev libsystemd-dev
  console-setup-linux hershey-fonts-data
  scdoc
)

# The test suite: GoogleTest; clang and its libFuzzer run-time for the fuzz
# targets (and the clang build of the programs); clang-format for the house
# style, clang-tidy for the checks of .clang-tidy; Xvfb, xdotool, xwd, xprop, xwininfo, ImageMagick and Xlib for the
# real window, the X core fonts for its message boxes; dbus-daemon for the
# stand-in time service; desktop-file-validate for the menu entry; tmux
# for the real terminal; setpriv and pgrep; strace for the idle window's
# count of system calls; systemd-analyze, sysusers and
# tmpfiles for the install test; groff for the man page check; the Debian
# packaging tools for the package test; Python for the check of the programs'
# texts (scripts/cp437_texte.py).
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev
    clang libclang-rt-14-dev clang-format clang-tidy
    xvfb xdotool x11-apps x11-utils xfonts-base imagemagick
    dbus-daemon desktop-file-utils
    tmux util-linux procps strace
    systemd groff-base
    debhelper dpkg-dev lintian
    python3
  )
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--tests]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Installing ${missing[*]} needs root: run $0 as root." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
