#!/usr/bin/env bash
# Installs every Debian 12 package the project builds, runs and tests with.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  # Qt 6 and its runtime pieces
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-websockets-dev qt6-multimedia-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good qtkeychain-qt6-dev
  # file formats, crypto, network, sound
  libgif-dev libcrypto++-dev libzip-dev libcurl4-openssl-dev libmpg123-dev libicu-dev
  # X11 pieces (idle time, hot key)
  libx11-dev libxss-dev libxcb1-dev libxcb-keysyms1-dev
  # the session manager peer of the tests
  libsm-dev libice-dev
  # fonts used for measured text
  fonts-liberation2 fonts-dejavu-core
  # tests, benchmarks and the peers they talk to
  curl poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool xclip imagemagick gifsicle
  chromium python3-aiosmtpd lame sox libsox-fmt-mp3 mpg123 zip unzip desktop-file-utils
  # a session bus and the stand-in screen-saver service of the platform tests
  dbus-daemon python3-dbus python3-gi
)

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
