#!/bin/sh
# Installs the Debian packages the build, the programs and the tests need.
# Idempotent: only packages that are missing are installed.
set -e
PACKAGES="
build-essential cmake ninja-build ccache pkg-config git
qt6-base-dev qt6-base-dev-tools libgl-dev
qt6-translations-l10n
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
libfluidsynth-dev timgm6mb-soundfont
libvorbis-dev
fontconfig libfontconfig-dev fonts-ipafont-gothic
libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
clang libclang-rt-14-dev
xvfb
"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -z "$missing" ]; then
    echo "install-deps: every package is present"
    exit 0
fi
echo "install-deps: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
