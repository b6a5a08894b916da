#!/usr/bin/env bash
# layers.sh [--graph]: checks that every folder of engine/, game/ and app/
# includes only folders below it in the stack; with --graph, prints the
# folder-to-folder include graph (edge and include count) as well.
# Exits 1 and names each include that goes the wrong way.
set -euo pipefail
cd "$(dirname "$0")/.."

# Bottom to top; folders on one line are peers and may not include each other.
stack='
engine/platform
engine/core
engine/terrain
engine/data
engine/physics
engine/anim engine/audio engine/ui engine/store engine/net
engine/services engine/spline
engine/ads
engine/vehicle
engine/device
engine/render
game/state
game/mission
game/machines
game/sitetasks
game/menus
game/ads game/promo
game/autoplay
app
'

# "file folder included-folder" for every quoted include of a project folder.
edges() {
  grep -rHoE --include='*.cpp' --include='*.h' --include='*.inl' '^#include "(engine|game)/[a-z]+/|^#include "app/' engine game app |
    sed -E 's#^(((engine|game)/[a-z]+)|app)/([^:]*):\#include "(((engine|game)/[a-z]+)|app)/?#\1/\4 \1 \5#'
}

if [[ ${1:-} == --graph ]]; then
  edges | awk '$2 != $3 { print $2 " -> " $3 }' | sort | uniq -c | sort -k2,2 -k4,4
fi

edges | awk -v stack="$stack" '
  BEGIN {
    n = split(stack, lines, "\n"); level = 0
    for (i = 1; i <= n; i++) {
      if (lines[i] == "") continue
      level++; m = split(lines[i], names, " ")
      for (j = 1; j <= m; j++) rank[names[j]] = level
    }
  }
  $2 == $3 { next }
  !($2 in rank) { print "layers: " $2 " is not in the stack (scripts/layers.sh)"; bad = 1; next }
  !($3 in rank) { print "layers: " $3 " is not in the stack (scripts/layers.sh)"; bad = 1; next }
  rank[$3] >= rank[$2] { print "layers: " $1 " includes " $3 ", which is not below " $2; bad = 1 }
  END { exit bad }'
