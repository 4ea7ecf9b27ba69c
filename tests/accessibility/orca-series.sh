#!/bin/sh
# orca-series.sh PROGRAM SERIES: a series done by keyboard alone with the Orca
# screen reader speaking, under a private X server and D-Bus session, its
# speech going to a null sound device; orca_series.py plays the keys and
# checks what Orca said. Exit 77 (a skip) when Orca or what it needs is not
# installed, or Orca does not start.
set -u
program=$1
series=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session Xvfb xdotool orca speech-dispatcher; do
  command -v "$tool" >/dev/null 2>&1 || { echo "no $tool: skipped"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "no at-spi2-core: skipped"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "no python3-pyatspi: skipped"; exit 77; }

exec dbus-run-session -- sh -c '
here=$1; program=$2; series=$3
work=$(mktemp -d)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
# Speech goes nowhere: the test reads what Orca says from its log.
printf "pcm.!default { type null }\nctl.!default { type hw card 0 }\n" >"$HOME/.asoundrc"
display=:$((600 + $$ % 300))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
export DISPLAY=$display NO_AT_BRIDGE=0 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1
sleep 1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
sleep 1
/usr/bin/python3 "$here/orca_series.py" "$work" "$program" "$series"; status=$?
kill $bus $xvfb 2>/dev/null
sdp=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
[ -n "$sdp" ] && kill "$sdp" 2>/dev/null
rm -rf "$work"
exit $status
' orca-series "$here" "$program" "$series"
