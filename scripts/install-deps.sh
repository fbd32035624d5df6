#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need.
# Safe to run again: apt-get skips what is there. Needs root (run through sudo otherwise).
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml-dev
  libsdl2-dev libsdl2-mixer-dev
  libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev fonts-dejavu-core
  xvfb xauth xdotool imagemagick sox libsox-fmt-mp3 lame
  # The X server's core fonts, which SDL's message box draws a fatal error's text in.
  xfonts-base
  clang libclang-rt-14-dev valgrind
  # A failed end-to-end test prints the X server's windows (xwininfo) and, when a wait ran out,
  # the still running program's thread stacks (gdb).
  x11-utils gdb
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
