#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, a few at a time and at
# low priority, and prints one line per target: runs, seconds, runs per second and
# what it found.
#
#   fuzz/run.sh [BUILD] [SECONDS] [JOBS] [TARGET...]
#
# BUILD defaults to build-fuzz, SECONDS to 180 per target, JOBS to 3. Corpora are
# kept in $BV_FUZZ_CORPUS (default: BUILD/corpus) per target, findings in
# $BV_FUZZ_CORPUS/findings; a folder's *.dict is used for its targets.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-fuzz}
seconds=${2:-180}
jobs=${3:-3}
shift $(( $# < 3 ? $# : 3 ))
corpus=${BV_FUZZ_CORPUS:-$build/corpus}
mkdir -p "$corpus/findings" "$corpus/logs"

if (( $# > 0 )); then
  targets=("$@")
else
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 2 -type f -executable -name '*fuzz_*' -printf '%f\n' | sort)
fi
(( ${#targets[@]} > 0 )) || { echo "no fuzz targets in $build/fuzz: build with -DBV_FUZZ=ON" >&2; exit 1; }

run_one() {
  local target=$1 exe dict=() sub
  exe=$(find "$build/fuzz" -maxdepth 2 -type f -name "$target" | head -n 1)
  sub=$(basename "$(dirname "$exe")")
  for d in "$src/fuzz/$sub"/*.dict; do [[ -f $d ]] && dict=(-dict="$d"); done
  mkdir -p "$corpus/$target"
  local log="$corpus/logs/$target.log" status=0
  nice -n 10 "$exe" -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$corpus/findings/$target-" "${dict[@]}" "$corpus/$target" >"$log" 2>&1 || status=$?
  local runs found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  found=$([[ $status == 0 ]] && echo none || grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" || echo "exit $status")
  printf '%s\t%s\t%s\t%s\t%s\n' "$target" "${runs:-0}" "$seconds" "$(( ${runs:-0} / seconds ))" "$found"
}
export -f run_one
export build seconds corpus src

printf 'target\truns\tseconds\truns/s\tfindings\n'
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
