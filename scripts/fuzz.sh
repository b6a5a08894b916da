#!/usr/bin/env bash
# fuzz.sh [--runs N | --seconds S] [TARGET...]: builds the libFuzzer targets
# (clang, ASan + UBSan) into build-fuzz and runs each over its corpus in
# tests/fuzz/<target>, N inputs or S seconds each (default: 60 seconds), all
# targets at once. New inputs go to build-fuzz/corpus/<target>, crashes to
# build-fuzz/crashes/<target>; the exit code is non-zero when any target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=60)
case "${1:-}" in
  --runs) limit=(-runs="$2"); shift 2 ;;
  --seconds) limit=(-max_total_time="$2"); shift 2 ;;
esac
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene_loader promo_list remote_switches png_icon console_line)

cmake -S . -B build-fuzz -DHS_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_targets >/dev/null

run() {
  local t=$1 rc work=build-fuzz/corpus/$1 crashes=build-fuzz/crashes/$1
  mkdir -p "$work" "$crashes"
  # -max_len fits the largest seed; the seeds are read, never changed.
  ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/tests/fuzz/fuzz_$t" "${limit[@]}" -max_len=262144 -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "tests/fuzz/$t" >"build-fuzz/$t.log" 2>&1 && rc=0 || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  if [ $rc -eq 0 ]; then echo "fuzz $t: $runs runs, no failure"; else echo "fuzz $t: FAILED after $runs runs (build-fuzz/$t.log)"; fi
  return $rc
}

pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
