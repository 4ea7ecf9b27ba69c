#!/bin/sh
# tools/fuzz.sh [SECONDS]: builds the fuzz targets of tests/fuzz in build-fuzz
# (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for SECONDS (default 60), at most FUZZ_JOBS at once (default: the
# processors, at most 4). Exits non-zero on any crash, leak, timeout or
# sanitizer report, and prints the input that reproduces it. FUZZ_OUT names
# another build folder, so that a long round and ./test.sh can run side by side.
# FUZZ_WERROR=ON makes every compiler warning an error, as ./test.sh does;
# FUZZ_BUILD_JOBS sets the compiler runs at once (default: the processors, at most 8).
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
case "$SECONDS_EACH" in
  ''|*[!0-9]*) echo "Kasutus: tools/fuzz.sh [SEKUNDEID]" >&2; exit 2 ;;
esac
ROOT=$(pwd)
OUT=${FUZZ_OUT:-$ROOT/build-fuzz}
CPUS=$(nproc 2>/dev/null || echo 2)
JOBS=${FUZZ_JOBS:-$CPUS}
[ "$JOBS" -gt 4 ] && JOBS=4
BUILD_JOBS=${FUZZ_BUILD_JOBS:-$CPUS}
[ "$BUILD_JOBS" -gt 8 ] && BUILD_JOBS=8

cmake -S tests/fuzz -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DTARMELIK_WERROR="${FUZZ_WERROR:-OFF}" >/dev/null
cmake --build "$OUT" -j "$BUILD_JOBS"

TARGETS=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
mkdir -p "$OUT/logs" "$OUT/artifacts"
rm -f "$OUT"/artifacts/* "$OUT"/logs/*

# One run: new inputs go to the build folder's corpus, the seeds stay as they are.
run_target() {
  t=$1
  mkdir -p "$OUT/corpus/$t"
  seeds="tests/fuzz/corpus/$t"
  case $t in
    fuzz_series) dict="-dict=tests/fuzz/series.dict"; seeds="$seeds examples" ;;
    fuzz_formula) dict="-dict=tests/fuzz/series.dict" ;;
    fuzz_profile) dict="-dict=tests/fuzz/profile.dict" ;;
    *) dict="" ;;
  esac
  status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$OUT/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$t-" $dict \
    "$OUT/corpus/$t" $seeds >"$OUT/logs/$t.log" 2>&1 || status=$?
  echo "$status" >"$OUT/logs/$t.status"
}

running=0
for t in $TARGETS; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
done
wait

failed=0
for t in $TARGETS; do
  status=$(cat "$OUT/logs/$t.status")
  echo "== $t (exit $status)"
  if [ "$status" -eq 0 ]; then
    grep -E '^(INFO: Seed|#[0-9]+[[:space:]]+(INITED|DONE))|^Done |^stat::' "$OUT/logs/$t.log" || true
    continue
  fi
  failed=1
  # The first report in full, then libFuzzer's closing lines.
  awk '/ERROR: |runtime error|fuzz check failed|ALARM|out-of-memory/ { shown = 1 } shown && n < 60 { print; n++ }' "$OUT/logs/$t.log"
  echo "..."
  tail -n 25 "$OUT/logs/$t.log"
  for a in "$OUT"/artifacts/"$t"-*; do
    [ -f "$a" ] || continue
    echo "-- reproducer $a ($(wc -c <"$a") bytes); run it again with: $OUT/$t $a"
    od -A d -c "$a" | head -n 40
  done
done
if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found a fault." >&2
  exit 1
fi
echo "Fuzzing found nothing in $SECONDS_EACH s per target."
