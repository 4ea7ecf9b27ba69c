#!/bin/sh
# Every series shown in the README and the user's guide loads: each fenced
# block that holds a series section is written out and given to the checker.
#   documented-series.sh CHECKER SOURCE_FOLDER
set -eu
checker=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for doc in README.md docs/kasutusjuhend.md; do
  # One file per fenced block; the block's text only, without its fences.
  awk -v out="$work/$(basename "$doc")" '
    /^```/ { if (inside) { inside = 0 } else { inside = 1; n++ }; next }
    inside { print > (out "." n ".block") }
  ' "$source/$doc"
  found=0
  for block in "$work/$(basename "$doc")".*.block; do
    [ -e "$block" ] || continue
    grep -qiE '^[[:space:]]*\[(Ruvask|Kysimused|Andmed)\]' "$block" || continue
    found=$((found + 1))
    if ! "$checker" "$block" >"$block.out" 2>"$block.err"; then
      echo "$doc: a series does not load:" >&2
      cat "$block" "$block.err" >&2
      status=1
    elif [ ! -s "$block.out" ]; then
      echo "$doc: a series loads but gives no answers:" >&2
      cat "$block" >&2
      status=1
    fi
  done
  if [ "$found" -eq 0 ]; then
    echo "$doc: no series found" >&2
    status=1
  fi
  echo "$doc: $found series checked"
done
exit $status
