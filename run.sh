#!/usr/bin/env bash
# ./run.sh [GAME_FOLDER]: installs the program folder into the game folder (as
# GAME_FOLDER/bv11) and starts bv11 there. Without an argument it uses the demo
# game in demo/, laying it out first when it is not there.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
bv_ensure_packages
bv_build

if [ $# -ge 1 ]; then
  if [ ! -d "$1" ]; then
    echo "run.sh: $1 is not a folder; give the game folder (the one that holds campaign and data)" >&2
    exit 2
  fi
  game="$(cd "$1" && pwd)"
else
  game="$BV_ROOT/demo"
  if [ ! -d "$game" ]; then
    echo "Laying out the demo game in $game"
    "$BV_BUILD/tools/demogame/demogame" "$game"
  fi
fi
bv_install "$game/bv11"
cd "$game/bv11"
exec ./bv11
