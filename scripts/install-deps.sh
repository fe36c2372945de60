#!/usr/bin/env bash
# Installs every package the build, the tests and the local run need, from the
# distribution's own repositories. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libxkbcommon-dev libxcb1-dev
  libqt6svg6
  qt6-webengine-dev qt6-webengine-dev-tools
  libbenchmark-dev
  libzip-dev python3-openpyxl
  clang libclang-rt-dev llvm lld
  openssl libssl-dev
  poppler-utils
  fonts-dejavu-core
  fonts-liberation
  locales
  xauth xvfb xdotool python3 libx11-6
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The client refuses to run unless the decimal sign is a comma, so the run
# and the tests use the Icelandic locale.
if ! locale -a 2>/dev/null | grep -qi '^is_IS\.utf8$'; then
  $SUDO sed -i 's/^# *\(is_IS.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^is_IS.UTF-8 UTF-8' /etc/locale.gen || echo 'is_IS.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
