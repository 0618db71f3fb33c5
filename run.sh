#!/usr/bin/env bash
# ./run.sh [--menu-entry] [GAME_FOLDER | demo]: installs the program folder into the
# game folder (as GAME_FOLDER/bv11) and starts bv11 there. Without a folder, or with
# "demo", it uses the demo game in demo/, laying it out first when it is not there.
# With --menu-entry it also writes a desktop menu entry that starts bv11 in that
# program folder. Each step is skipped when it has nothing to do: the package check
# when the packages were complete and dpkg changed nothing since, the build when no
# source changed since the last one, the install when the build changed nothing since
# the last install into that folder.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

menu_entry=0
if [ "${1:-}" = "--menu-entry" ]; then
  menu_entry=1
  shift
  if [ $# -lt 1 ]; then
    echo "usage: run.sh --menu-entry GAME_FOLDER (or demo, for the demo game)" >&2
    exit 2
  fi
fi
# "demo" names the demo game unless a folder of that name is here.
demo=0
if [ $# -ge 1 ] && [ "$1" = "demo" ] && [ ! -d "$1" ]; then
  demo=1
  shift
fi
if [ $# -ge 1 ] && [ ! -d "$1" ]; then
  echo "run.sh: $1 is not a folder; give the game folder (the one that holds campaign and data), or demo for the demo game" >&2
  exit 2
fi

bv_ensure_packages
# Only what runs: the two programs, the files they ship, the demo game builder.
bv_build_changed program

if [ $# -ge 1 ]; then
  game="$(cd "$1" && pwd)"
else
  game="$BV_ROOT/demo"
  if [ ! -d "$game" ]; then
    echo "Laying out the demo game in $game"
    "$BV_BUILD/tools/demogame/demogame" "$game"
  fi
fi
bv_install_changed "$game/bv11"
if [ $menu_entry -eq 1 ]; then bv_menu_entry "$game/bv11"; fi
cd "$game/bv11"
exec ./bv11
