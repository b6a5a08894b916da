#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds into DIR, with JOBS
# compile jobs at once (default: every core).
set -euo pipefail
dir=$1; shift
cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
