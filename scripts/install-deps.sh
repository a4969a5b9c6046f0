#!/usr/bin/env bash
# Installs every Debian 12 package Deskfish needs to build, run and test.
# Idempotent: prints nothing and touches nothing when all are present. Recommended packages
# come along on purpose: the tests were proven with them (GStreamer GL/X elements, fonts).
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  # Qt 6 Quick, Controls, Layouts, Multimedia
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtqml qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qt6-multimedia-dev qml6-module-qtmultimedia
  qt6-image-formats-plugins libgl-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # libraries
  nlohmann-json3-dev libfmt-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fonts
  fonts-noto-cjk fonts-noto-color-emoji
  # headless screenshots and asset encoding
  xvfb xauth imagemagick
  # generated assets: title font and its subsetting, music encoding, checks of sounds and desktop files
  fonts-smiley-sans python3-fonttools vorbis-tools sox libsox-fmt-base desktop-file-utils appstream
  # the Debian package and its checks: shared-library dependencies, lintian, the manual page
  dpkg-dev file lintian man-db
  # a sound server with a null sink, for hearing the game's sound in a headless run
  pulseaudio pulseaudio-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
