#!/bin/sh
# Installs what is missing, builds, and starts the program.
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ -x build/tarmelik ]; then
  # The build folder holds copies of the examples beside the program, so the
  # open dialog would start among the build's files: until a folder has been
  # remembered, it starts in the examples folder itself.
  settings=build/tarmelik.INI
  if ! grep -qs '^\[AVAMINE\]' "$settings"; then
    printf '[AVAMINE]\nKaust=%s\n' "$(pwd)/examples" >>"$settings"
  fi
  cd build && exec ./tarmelik "$@"
fi
# Until the window exists: check a sample series.
exec build/tarmelik-check examples/mehaanika.rvk
