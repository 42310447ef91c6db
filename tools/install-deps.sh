#!/bin/sh
# Installs the Debian packages the build, the programs and the tests need.
# Idempotent: only packages that are missing are installed.
set -e
PACKAGES="
build-essential cmake ninja-build ccache pkg-config git mold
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

# Another package install (a second run, unattended upgrades) may hold the
# package lock; apt-get then fails at once. Such a failure is tried again
# every 5 s for at most LOCK_WAIT_SECONDS; any other failure ends the script.
LOCK_WAIT_SECONDS=300
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
apt_get() {
    waited=0
    while :; do
        status=0
        $SUDO env LC_ALL=C apt-get "$@" 2>"$errors" || status=$?
        cat "$errors" >&2
        if [ "$status" -eq 0 ] ||
            ! grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$errors"; then
            return "$status"
        fi
        if [ "$waited" -ge "$LOCK_WAIT_SECONDS" ]; then
            echo "install-deps: the package lock was still held after $waited s" >&2
            return "$status"
        fi
        echo "install-deps: another package install holds the lock; waiting" >&2
        sleep 5
        waited=$((waited + 5))
    done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends $missing
