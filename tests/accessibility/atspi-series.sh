#!/bin/sh
# atspi-series.sh PROGRAM SERIES: runs the program on a series under a private
# X server and D-Bus session with the accessibility bus, and reads and drives
# it through AT-SPI as a screen reader does (atspi_series.py). Exit 77 (a
# skip) when the accessibility bus or its Python client is not installed.
set -u
program=$1
series=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "no at-spi2-core: skipped"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "no python3-pyatspi: skipped"; exit 77; }

exec dbus-run-session -- sh -c '
here=$1; program=$2; series=$3
work=$(mktemp -d)
display=:$((600 + $$ % 300))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
sleep 1
(cd "$work" && exec "$program" "$series") >"$work/log" 2>&1 & app=$!
/usr/bin/python3 "$here/atspi_series.py"; status=$?
kill $app 2>/dev/null; sleep 0.3; kill -9 $app 2>/dev/null
kill $bus $xvfb 2>/dev/null
rm -rf "$work"
exit $status
' atspi-series "$here" "$program" "$series"
