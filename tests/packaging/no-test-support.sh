#!/bin/sh
# The shipped programs hold none of the test support: no symbol of
# platform::test is linked into them.
#   no-test-support.sh PROGRAM...
set -eu
for program in "$@"; do
  found=$(nm -C "$program" | grep -c 'platform::test' || true)
  if [ "$found" -ne 0 ]; then
    nm -C "$program" | grep 'platform::test' | head -n 5 >&2
    echo "FAIL: $program holds $found symbols of the test support" >&2
    exit 1
  fi
done
