#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (--headless, --set NAME=VALUE, ...).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build
exec build/heavysite "$@"
