#!/usr/bin/env bash
# Memory after visiting every screen: bench_visit_screens (bv11 as its main() puts it
# together, in the demo game's program folder, opening each screen of the main menu in
# turn and going back to the menu) beside a bare Qt window of the same size, RUNS times
# each, interleaved, under a private Xvfb. Read from outside once each has said "ready":
# the resident set (VmRSS) and the proportional set (Pss, shared libraries split between
# the processes using them), in MB; min, median, max and the ratio of the medians.
#   bench/shell/memory.sh [BUILD_DIR] [RUNS]      (default: build 5)
set -euo pipefail
source "$(dirname "$0")/harness.sh"
bench_under_xvfb "$0" "$@"
bench_setup "${1:-build}"
runs=${2:-5}
[ -x "$build/bench/shell/bench_visit_screens" ] || { echo "build bench_visit_screens first" >&2; exit 2; }

# measure <folder> <command>: "<rss MB> <pss MB>" once the command printed "ready".
measure() {
  local out="$work/out" pid rss pss
  : >"$out"
  (cd "$1" && exec env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb ${bus_address:+DBUS_SESSION_BUS_ADDRESS="$bus_address"} \
    "$2" >"$out" 2>/dev/null) &
  pid=$!
  for ((t = 0; t < 600; t++)); do
    grep -q ready "$out" && break
    sleep 0.05
  done
  # The subshell execs the program, so its pid is the program's.
  rss=$(awk '/^VmRSS:/ { print $2 / 1024 }' "/proc/$pid/status")
  pss=$(awk '/^Pss:/ { print $2 / 1024 }' "/proc/$pid/smaps_rollup")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "$rss $pss"
}

ours_rss=() ours_pss=() peer_rss=() peer_pss=()
for ((i = 0; i < runs; i++)); do
  for side in $( ((i % 2)) && echo "peer ours" || echo "ours peer"); do
    if [ "$side" = ours ]; then
      read -r r p <<<"$(measure "$game" "$build/bench/shell/bench_visit_screens")"
      ours_rss+=("$r"); ours_pss+=("$p")
    else
      read -r r p <<<"$(measure "$work" "$build/bench/shell/bench_bare_window")"
      peer_rss+=("$r"); peer_pss+=("$p")
    fi
  done
done
echo "memory, MB (min median max) over $runs runs each"
for kind in rss pss; do
  o="ours_${kind}[@]" p="peer_${kind}[@]"
  read -r omin omed omax <<<"$(stats "${!o}")"
  read -r pmin pmed pmax <<<"$(stats "${!p}")"
  printf '%-4s every screen visited  %s %s %s\n' "$kind" "$omin" "$omed" "$omax"
  printf '%-4s bare Qt window         %s %s %s\n' "$kind" "$pmin" "$pmed" "$pmax"
  awk -v a="$omed" -v b="$pmed" -v k="$kind" 'BEGIN { printf "%-4s ratio of the medians   %.2f\n", k, a / b }'
done
