#!/bin/sh
# Installs what is missing, builds, and runs every test: plainly, then under
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -e
cd "$(dirname "$0")"
./tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# One style: every source as clang-format writes it (tools/format.sh mends it).
tools/format.sh --check

# ctest runs each test in a process of its own; each binary also runs whole,
# in order and shuffled, so that a test leaning on what another left fails.
# GTEST_SEED=N repeats a shuffle.
run_whole() {
  for binary in "$1"/tests_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    seed=${GTEST_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
    seed=$((seed % 99999 + 1))
    echo "$binary: whole, then shuffled with --gtest_random_seed=$seed"
    "$binary" --gtest_brief=1 --gtest_filter='-*WhenAsked'
    "$binary" --gtest_brief=1 --gtest_filter='-*WhenAsked' --gtest_shuffle --gtest_random_seed="$seed"
  done
}

# Every build here is warning-free; a new warning fails the run.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARMELIK_WERROR=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 300
run_whole build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARMELIK_SANITIZE=ON -DTARMELIK_WERROR=ON >/dev/null
cmake --build build-asan -j "$JOBS"
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(pwd)/tools/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" --timeout 600
  run_whole build-asan
)

# A few seconds of fuzzing per target, so that a fault the targets have
# found before is caught again; tools/fuzz.sh 600 is the long round.
FUZZ_JOBS=$JOBS FUZZ_BUILD_JOBS=$JOBS FUZZ_WERROR=ON tools/fuzz.sh 5

# The benchmark must at least run; its figures are read by hand.
if [ -x build/tarmelik-bench ]; then
  build/tarmelik-bench --benchmark_min_time=0.01 >/dev/null
fi
echo "All tests passed."
