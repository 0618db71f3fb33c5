# Shared by startup.sh and memory.sh: the demo game installed in a scratch folder,
# a private X server, and min/median/max of a list of figures.

bench_setup() {  # bench_setup <build>: sets work, game (the program folder)
  build="$(cd "$1" && pwd)"
  for f in bin/bv11 tools/demogame/demogame bench/shell/bench_bare_window; do
    [ -x "$build/$f" ] || { echo "build $f in $build first (cmake --build $build)" >&2; exit 2; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$build/tools/demogame/demogame" "$work/game" >/dev/null
  cmake --install "$build" --prefix "$work/game/bv11" >/dev/null
  game="$work/game/bv11"
  mkdir -p "$work/home" "$work/run"
  chmod 700 "$work/run"
  bench_session_bus
}

# A desktop session has its session bus, which both programs' screen reader bridges
# connect to; without one each would first try to start one (a fork and a failed exec
# of dbus-launch) as no player's desktop makes it. BV_BENCH_NO_SESSION_BUS=1 measures
# them that way.
bench_session_bus() {
  bus_address=
  [ -n "${BV_BENCH_NO_SESSION_BUS:-}" ] && return
  command -v dbus-daemon >/dev/null || { echo "dbus-daemon is needed (package dbus-daemon)" >&2; exit 2; }
  local info
  info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --address="unix:path=$work/run/bus" 2>/dev/null)
  bus_address=$(sed -n 1p <<<"$info")
  bus_pid=$(sed -n 2p <<<"$info")
  trap 'kill "$bus_pid" 2>/dev/null; rm -rf "$work"' EXIT
}

# Runs the rest of the script under its own Xvfb: a black root (so an unpainted window
# reads black) and no window manager, the screen the project tries windows on.
bench_under_xvfb() {  # bench_under_xvfb "$0" "$@"
  if [ -z "${BV_BENCH_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 2; }
    BV_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -br -nolisten tcp" "$@"
  fi
}

# Both programs start in the same clean environment.
bench_env() {
  env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb ${bus_address:+DBUS_SESSION_BUS_ADDRESS="$bus_address"} "$@"
}

stats() {  # stats <figure>...: "min median max"
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s %s %s\n", v[1], m, v[NR] }'
}
