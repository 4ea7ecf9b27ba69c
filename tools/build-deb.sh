#!/bin/sh
# Builds the Debian package: tools/build-deb.sh [FOLDER] makes a release build
# in FOLDER (build-deb by default) and leaves tarmelik_VERSION_ARCH.deb there.
set -e
cd "$(dirname "$0")/.."
./tools/install-deps.sh
folder=${1:-build-deb}
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARMELIK_BENCH=OFF >/dev/null
cmake --build "$folder"
(cd "$folder" && cpack -G DEB >/dev/null)
ls "$folder"/tarmelik_*.deb
