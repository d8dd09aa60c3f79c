#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Morvane needs.
# Idempotent: apt-get skips what is already installed.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  cmake g++ ninja-build pkg-config
  libtinyxml2-dev libglew-dev libstb-dev
  libx11-dev libxext-dev libxtst-dev libgl-dev libglu1-mesa-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  googletest libgtest-dev
  xvfb xauth libgl1-mesa-dri mesa-utils x11-utils xdotool
  assimp-utils
  opencollada-tools xmltooling-schemas libxml2-utils
)
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
