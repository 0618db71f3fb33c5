#!/bin/bash
# Ten minutes of sound in three encodings through the real tunvox (SDL's disk driver at
# full speed) and, side by side, through sox converting the same file to unsigned 8-bit:
# the CPU time (user + system) of each whole process, median of 7 runs, and tunvox's share
# of sox's. Then ten seconds played in real time (the disk driver paced like a sound
# card), with the CPU time used.
#   bench/player/pipeline.sh [BUILD_DIR]      (default: build)
# With sox installed the files are made by sox; without it by player_make_sound, and the
# sox column is left out.
set -euo pipefail
build=${1:-build}
tunvox="$build/bin/tunvox"
make="$build/bench/player/player_make_sound"
[[ -x $tunvox && -x $make ]] || { echo "build tunvox and player_make_sound in $build first" >&2; exit 2; }
runs=7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"

if command -v sox > /dev/null; then
  sox=sox
  echo "Files made by sox; sox converts each to unsigned 8-bit raw as the peer."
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

play() {  # play <file> [fast]
  env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=disk \
    ${2:+SDL_DISKAUDIODELAY=0} SDL_DISKAUDIOFILE="$work/heard.raw" "$tunvox" "$1" 2>/dev/null
}
# Through the same clean environment as tunvox, so that both figures carry env's own start.
convert() { env -i PATH=/usr/bin:/bin sox -q "$1" -t raw -e unsigned-integer -b 8 "$work/sox.raw"; }

# measure <command...>: prints "<cpu> <wall>", the medians over $runs runs, in seconds.
measure() {
  local cpu=() wall=() t
  for ((i = 0; i < runs; i++)); do
    t=$( { TIMEFORMAT='%R %U %S'; time "$@" > /dev/null; } 2>&1 | tail -1)
    read -r r u s <<< "$t"
    cpu+=("$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.3f", u + s }')")
    wall+=("$r")
  done
  echo "$(printf '%s\n' "${cpu[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")" \
       "$(printf '%s\n' "${wall[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")"
}

printf '%-34s %10s %10s %10s %8s\n' "ten minutes of" "tunvox cpu" "tunvox s" "sox cpu" "ratio"
for f in adpcm.wav pcm16.wav ulaw.au; do
  case $f in
    adpcm.wav) label="stereo 22050 Hz MS ADPCM WAVE" ;;
    pcm16.wav) label="16-bit stereo 44100 Hz PCM WAVE" ;;
    ulaw.au) label="8 kHz mono mu-law AU" ;;
  esac
  read -r tcpu twall <<< "$(measure play "$work/$f" fast)"
  if [[ -n $sox ]]; then
    read -r scpu _ <<< "$(measure convert "$work/$f")"
    ratio=$(awk -v t="$tcpu" -v s="$scpu" 'BEGIN { printf "%.2f", t / s }')
    printf '%-34s %10s %10s %10s %8s\n' "$label" "$tcpu" "$twall" "$scpu" "$ratio"
  else
    printf '%-34s %10s %10s %10s %8s\n' "$label" "$tcpu" "$twall" "-" "-"
  fi
done
echo "(cpu: user + system of the whole process; tunvox s: its wall time; medians of $runs)"

env -i PATH=/usr/bin:/bin "$make" adpcm "$work/ten-seconds.wav" 10
TIMEFORMAT='%R s elapsed, %U s user, %S s system'
echo -n "10 s of stereo ADPCM in real time: "; { time play "$work/ten-seconds.wav"; } 2>&1
