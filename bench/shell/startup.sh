#!/usr/bin/env bash
# Start-up to the first paint: bv11 on the demo game beside a bare Qt window of the same
# size (bench_bare_window), each started RUNS times, interleaved (the order swapped every
# round), under a private Xvfb; min, median and max of each in milliseconds, and the
# ratio of the medians.
#   bench/shell/startup.sh [BUILD_DIR] [RUNS]      (default: build 15)
#
# How the first paint is seen: from outside, by bench_first_paint, an X client that
# starts the program, waits for its first window to be mapped (MapNotify on the root)
# and then reads the window's contents back (GetImage) until a pixel is not black.
# On a black root without a window manager an unmapped-then-mapped Qt window reads
# black until the program has drawn into it, so this is the moment the player first
# sees the window drawn, and nothing in either program exists for the measurement.
set -euo pipefail
source "$(dirname "$0")/harness.sh"
bench_under_xvfb "$0" "$@"
bench_setup "${1:-build}"
runs=${2:-15}
watch="$build/bench/shell/bench_first_paint"
[ -x "$watch" ] || { echo "bench_first_paint was not built (it needs libxcb1-dev)" >&2; exit 2; }

program() { (cd "$game" && bench_env "$watch" ./bv11); }
bare() { bench_env "$watch" "$build/bench/shell/bench_bare_window"; }

ours=() peer=()
program >/dev/null; bare >/dev/null  # warm the file cache for both
for ((i = 0; i < runs; i++)); do
  if ((i % 2)); then
    peer+=("$(bare)"); ours+=("$(program)")
  else
    ours+=("$(program)"); peer+=("$(bare)")
  fi
done
read -r omin omed omax <<<"$(stats "${ours[@]}")"
read -r pmin pmed pmax <<<"$(stats "${peer[@]}")"
echo "first paint, ms (min median max) over $runs runs each"
echo "bv11 on the demo game   $omin $omed $omax"
echo "bare Qt window          $pmin $pmed $pmax"
awk -v a="$omed" -v b="$pmed" 'BEGIN { printf "ratio of the medians    %.2f\n", a / b }'
