#!/bin/sh
# Installs what is missing, builds, and starts the program.
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ -x build/tarmelik ]; then
  cd build && exec ./tarmelik "$@"
fi
# Until the window exists: check a sample series.
exec build/tarmelik-check examples/mehaanika.rvk
