#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Morvane needs.
# Does nothing (and needs neither root nor the network) when everything is already installed.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  cmake g++ ninja-build pkg-config
  libtinyxml2-dev libglew-dev libstb-dev libjpeg62-turbo-dev
  libx11-dev libxext-dev libxtst-dev libgl-dev libglu1-mesa-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-image-formats-plugins libxcb1-dev libpng-dev procps
  adwaita-icon-theme
  googletest libgtest-dev
  xvfb xauth libgl1-mesa-dri mesa-utils x11-utils xdotool
  shared-mime-info xdg-utils libfile-mimeinfo-perl desktop-file-utils
  at-spi2-core python3 python3-pyatspi dbus
  python3-markdown qt6-l10n-tools
  assimp-utils locales python3-ezdxf
  libtiff-dev libcups2-dev libtiff-tools poppler-utils cups printer-driver-cups-pdf
  opencollada-tools xmltooling-schemas libxml2-utils
  librsvg2-bin dpkg-dev lintian appstream file man-db
)
# The glTF export tests run the Khronos validator with node; a newer node already installed is kept.
if ! command -v node >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
