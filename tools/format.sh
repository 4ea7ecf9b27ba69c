#!/bin/sh
# Formats the C++ sources by .clang-format; with --check, changes nothing and
# fails when a file is not as clang-format writes it.
set -e
cd "$(dirname "$0")/.."
files=$(find app bench data elements formula platform questions resources sheets table tests tools tree \
  -type f \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/fuzz/corpus/*' | sort)
if [ "${1:-}" = "--check" ]; then
  # shellcheck disable=SC2086
  exec clang-format --dry-run -Werror $files
fi
# shellcheck disable=SC2086
exec clang-format -i $files
