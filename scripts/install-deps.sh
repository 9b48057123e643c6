#!/usr/bin/env bash
# Installs every Debian package that building, running and testing TAKTWART needs.
# Idempotent: runs apt-get update and install only when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev libsystemd-dev
  console-setup-linux hershey-fonts-data
  googletest libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-apps x11-utils xfonts-base imagemagick tmux
  dbus-daemon desktop-file-utils
  hyperfine util-linux procps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
