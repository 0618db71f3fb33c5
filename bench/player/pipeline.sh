#!/bin/bash
# Ten minutes of sound in three encodings through the real tunvox, with SDL's disk driver
# writing what would be heard to a file as fast as it can, and, interleaved with it run
# by run, sox converting the same file to unsigned 8-bit without dither (-D: tunvox keeps
# the high byte, as sox then does). The CPU time (user + system) of each whole process,
# min / median / max over the runs, and tunvox's median over sox's. Both are started
# through the same clean environment.
#   bench/player/pipeline.sh [BUILD_DIR] [RUNS]      (default: build 7)
# With sox installed the files are made by sox; without it by player_make_sound, and the
# sox column is left out. The real-time figures (on a sound server, against paplay) are
# bench/player/realtime.sh's.
set -euo pipefail
build=${1:-build}
runs=${2:-7}
tunvox="$build/bin/tunvox"
make="$build/bench/player/player_make_sound"
[[ -x $tunvox && -x $make ]] || { echo "build tunvox and player_make_sound in $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"

if command -v sox > /dev/null; then
  sox=sox
  echo "Files made by sox; sox -D converts each to unsigned 8-bit raw as the peer."
  synth="synth 600 sine 220-440 sine 1375-900"
  sox -q -n -r 22050 -c 2 -e ms-adpcm "$work/adpcm.wav" $synth gain -6
  sox -q -n -r 44100 -c 2 -b 16 -e signed-integer "$work/pcm16.wav" $synth gain -6
  sox -q -n -r 8000 -c 1 -e u-law "$work/ulaw.au" $synth gain -6
else
  sox=""
  echo "sox is not installed: files made by player_make_sound, no peer to compare with."
  "$make" adpcm "$work/adpcm.wav" 600
  "$make" pcm16 "$work/pcm16.wav" 600
  "$make" ulaw "$work/ulaw.au" 600
fi

play() {
  env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=0 \
    SDL_DISKAUDIOFILE="$work/heard.raw" "$tunvox" "$1" 2> /dev/null
}
convert() { env -i PATH=/usr/bin:/bin sox -q -D "$1" -t raw -e unsigned-integer -b 8 "$work/sox.raw"; }

cpu_of() {  # cpu_of <command...>: user + system seconds of one run
  local t
  t=$( { TIMEFORMAT='%U %S'; time "$@" > /dev/null; } 2>&1 | tail -1)
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.3f", a[1] + a[2] }'
}
stats() {  # stats <numbers...>: min / median / max
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-34s %-24s %-24s %s\n' "ten minutes of" "tunvox cpu s" "sox -D cpu s" "ratio of medians"
for f in adpcm.wav pcm16.wav ulaw.au; do
  case $f in
    adpcm.wav) label="stereo 22050 Hz MS ADPCM WAVE" ;;
    pcm16.wav) label="16-bit stereo 44100 Hz PCM WAVE" ;;
    ulaw.au) label="8 kHz mono mu-law AU" ;;
  esac
  t=() s=()
  for ((r = 0; r < runs; r++)); do
    # Interleaved, each one first in turn.
    if ((r % 2 == 0)); then
      t+=("$(cpu_of play "$work/$f")")
      [[ -n $sox ]] && s+=("$(cpu_of convert "$work/$f")")
    else
      [[ -n $sox ]] && s+=("$(cpu_of convert "$work/$f")")
      t+=("$(cpu_of play "$work/$f")")
    fi
  done
  if [[ -n $sox ]]; then
    ratio=$(awk -v a="$(median "${t[@]}")" -v b="$(median "${s[@]}")" 'BEGIN { printf "%.2f", a / b }')
    printf '%-34s %-24s %-24s %s\n' "$label" "$(stats "${t[@]}")" "$(stats "${s[@]}")" "$ratio"
  else
    printf '%-34s %-24s %-24s %s\n' "$label" "$(stats "${t[@]}")" "-" "-"
  fi
done
echo "(cpu: user + system of the whole process, $runs runs each)"
