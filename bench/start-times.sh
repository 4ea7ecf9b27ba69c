#!/bin/bash
# Whole-process start-up beside its plain Qt peers, on a display of its own:
#   bench/start-times.sh [BUILD [ROUNDS [CORE]]]
# Each round starts, in turn and pinned to one core, the program to its open
# dialog and the bare peer to the same dialog, then the program with the
# largest example and the peer that shows the same rows; the time is from the
# start to the window with the awaited title standing mapped (as xdotool search
# --sync waits for it). Prints the median of each and the ratios. The program
# runs from a folder of its own that holds the examples, as a user's folder of
# series, so that its dialog and the peer's list the same files.
set -eu
build=${1:-build}
rounds=${2:-21}
core=${3:-$(($(nproc) - 1))}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
example=$here/examples/elekter.rvk
# Every quantity line is a row: a given quantity or a question.
rows=$(awk '/^\[/{in_q = ($0 ~ /^\[Kysimused\]/); next} in_q && /^[^;].*=/{n++} END{print n}' "$example")
while :; do n=$((300 + RANDOM % 300)); [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=:$n
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir "$work/program"
cp "$build/tarmelik" "$here"/examples/*.rvk "$work/program/"
program=$work/program/tarmelik
cd "$work"
time_one() {  # label title command...
  local label=$1 title=$2
  shift 2
  taskset -c "$core" "$build/tarmelik-start-time" "$title" "$@" | sed "s/^/$label /" >>"$work/times"
}
title=$(grep -m1 '^RuvaskNimi' "$example" | sed 's/^RuvaskNimi *= *//')
for r in $(seq "$rounds"); do
  # The first round warms the caches of the disk and the fonts; it is not counted.
  [ "$r" -eq 1 ] && out=/dev/null || out=$work/times
  time_one ours-dialog "Avame" "$program" 2>/dev/null || true
  time_one bare-peer "Avame" "$build/tarmelik-start-BarePeer" "$work/program" 2>/dev/null || true
  time_one ours-example "$title" "$program" "$example" 2>/dev/null || true
  time_one rows-peer "$title" "$build/tarmelik-start-RowsPeer" "$title" "$rows" 2>/dev/null || true
  [ "$r" -eq 1 ] && : >"$work/times"
done
python3 - "$work/times" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    label, ms, rss, peak = line.split()
    runs.setdefault(label, []).append((float(ms), int(rss), int(peak)))
median = {k: (statistics.median(m for m, _, _ in v), statistics.median(r for _, r, _ in v), len(v))
          for k, v in runs.items()}
for k, (ms, rss, n) in median.items():
    print(f"{k:13s} {ms:7.1f} ms  {rss / 1024:6.1f} MB resident  ({n} runs)")
for ours, peer in (("ours-dialog", "bare-peer"), ("ours-example", "rows-peer")):
    if ours in median and peer in median:
        print(f"{ours} / {peer}: time {median[ours][0] / median[peer][0]:.2f}, "
              f"resident {median[ours][1] / median[peer][1]:.2f}")
PY
