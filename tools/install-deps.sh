#!/bin/sh
# Installs what building, running and testing need, from Debian's packages.
set -e
PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev libmuparser-dev libxml2-dev fonts-liberation2 fonts-dejavu-core xvfb xauth imagemagick poppler-utils \
desktop-file-utils shared-mime-info dpkg-dev file gzip clang clang-format libclang-rt-14-dev \
appstream lintian libxlsxwriter-dev python3-openpyxl \
at-spi2-core python3-pyatspi dbus dbus-daemon xdotool \
orca speech-dispatcher espeak-ng openbox \
qt6-tools-dev qt6-l10n-tools qt6-translations-l10n"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
