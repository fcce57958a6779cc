#!/bin/sh
# Installs the Debian packages the build, the tests and the program need,
# but only those that are missing: quick and quiet when everything is there.
set -e
PACKAGES="cmake ninja-build g++ make pkg-config ccache mold
qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
libfluidsynth-dev libpulse-dev timgm6mb-soundfont
libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-14-dev
xvfb xauth x11-utils poppler-utils
appstream desktop-file-utils dpkg-dev file
fonts-crosextra-carlito fonts-liberation2 fonts-urw-base35 fonts-dejavu-core fonts-dejavu-extra
fonts-kaushanscript fonts-dancingscript"

# Tools only the benchmarks use ("install-deps.sh bench"): kept out of the
# program's and the tests' set-up.
# The desktop drop-out benchmark also needs a D-Bus session bus (dbus-daemon,
# dbus-send), the accessibility bus and its registry, and XTEST's headers.
BENCH_PACKAGES="pulseaudio pulseaudio-utils chordii ghostscript libxcb1-dev libxcb-xtest0-dev
dbus-daemon dbus-bin at-spi2-core procps"
[ "$1" = "bench" ] && PACKAGES="$PACKAGES $BENCH_PACKAGES"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
