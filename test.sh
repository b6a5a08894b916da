#!/usr/bin/env bash
# Builds everything and runs every test, then once more under ASan and UBSan.
# The render tests draw real frames, so both runs happen inside a private
# Xvfb display (Mesa's llvmpipe renders it, the same pixels every run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
# The fuzz targets build with clang into build-fuzz and run a fixed number of
# inputs each, beside the rest of the suite; their result is waited for last.
mkdir -p build-fuzz
scripts/fuzz.sh --runs "${HS_FUZZ_RUNS:-2000}" >build-fuzz/summary.log 2>&1 &
fuzz=$!
scripts/build.sh build -DHS_WERROR=ON
(cd build && "${xvfb[@]}" ctest --output-on-failure -j "$jobs")
scripts/build.sh build-asan -DHS_WERROR=ON -DHS_SANITIZE=ON -DHS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Mesa, LLVM and Xlib keep process-lifetime allocations that LeakSanitizer
# would report at exit; tests/engine/render/lsan.supp names those libraries (and only those).
# The autopilot's level plays (label "autoplay") run in the Release pass only:
# they play the same game code the sanitized suites already cover, for minutes.
(cd build-asan && LSAN_OPTIONS="suppressions=$PWD/../tests/engine/render/lsan.supp:print_suppressions=0" \
  ASAN_OPTIONS=detect_leaks=1 "${xvfb[@]}" ctest --output-on-failure -j "$jobs" -LE autoplay)
fuzzStatus=0
wait "$fuzz" || fuzzStatus=$?
cat build-fuzz/summary.log
exit "$fuzzStatus"
