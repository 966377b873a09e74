#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, runs and tests with.
# Idempotent: packages already present are left alone; apt is only called
# when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-multimedia-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  qt6-qpa-plugins libgl-dev libx11-dev libxtst-dev libxdamage-dev
  libcurl4-openssl-dev libssl-dev zlib1g-dev libb2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  xvfb xdotool x11-utils imagemagick trayer
  unar tinyproxy
  libsdl2-dev
  libboost-dev libsqlite3-dev sqlite3 libpq-dev postgresql-15 chromium libicu-dev nginx debootstrap
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  dpkg-dev file lintian appstream desktop-file-utils man-db librsvg2-bin systemd curl gettext
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
