#!/usr/bin/env bash
# ./run.sh [--menu-entry] [GAME_FOLDER]: installs the program folder into the game
# folder (as GAME_FOLDER/bv11) and starts bv11 there. Without a folder it uses the
# demo game in demo/, laying it out first when it is not there. With --menu-entry it
# also writes a desktop menu entry that starts bv11 in that program folder.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

menu_entry=0
if [ "${1:-}" = "--menu-entry" ]; then
  menu_entry=1
  shift
  if [ $# -lt 1 ]; then
    echo "usage: run.sh --menu-entry GAME_FOLDER" >&2
    exit 2
  fi
fi
if [ $# -ge 1 ] && [ ! -d "$1" ]; then
  echo "run.sh: $1 is not a folder; give the game folder (the one that holds campaign and data)" >&2
  exit 2
fi

bv_ensure_packages
# Only what runs: the two programs, the files they ship, the demo game builder.
bv_build program

if [ $# -ge 1 ]; then
  game="$(cd "$1" && pwd)"
else
  game="$BV_ROOT/demo"
  if [ ! -d "$game" ]; then
    echo "Laying out the demo game in $game"
    "$BV_BUILD/tools/demogame/demogame" "$game"
  fi
fi
bv_install "$game/bv11"
if [ $menu_entry -eq 1 ]; then bv_menu_entry "$game/bv11"; fi
cd "$game/bv11"
exec ./bv11
