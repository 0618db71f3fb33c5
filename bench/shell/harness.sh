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
    XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb "$@"
}

stats() {  # stats <figure>...: "min median max"
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s %s %s\n", v[1], m, v[NR] }'
}
