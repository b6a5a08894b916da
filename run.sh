#!/usr/bin/env bash
# Builds the game and starts it in a window at the start-up scene. Extra
# arguments go to the game (--headless, --set NAME=VALUE, ...). Without a
# display it says so and runs the headless console on standard input instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build
args=" $* "
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ $args != *" --headless "* ]] && [[ $args != *" --screenshot "* ]]; then
  echo "run.sh: no display (DISPLAY is not set), so the game runs headless: type console commands, 'help' lists them." >&2
  exec build/heavysite --headless "$@"
fi
exec build/heavysite "$@"
