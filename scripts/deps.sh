#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests build against, where any is missing.
#   scripts/deps.sh            what the build and the tests need (the window's tests run
#                              in an X server of their own: Xvfb)
#   scripts/deps.sh screens    what bench/screens.sh needs besides: an X server of its own
#                              (Xvfb), xdpyinfo to wait for it, and a window manager
#                              (openbox), without which the game cannot go full screen
set -euo pipefail
if [ "${1:-}" = screens ]; then
  packages=(xvfb x11-utils openbox)
else
  packages=(build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev zlib1g-dev libpng-dev libcurl4-openssl-dev libssl-dev
    libpugixml-dev libvorbis-dev libogg-dev libxxhash-dev
    libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
    libfreetype-dev fonts-dejavu-core lld libx11-dev libxext-dev clang libclang-rt-dev xvfb)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
