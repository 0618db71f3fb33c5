#!/bin/bash
# Plays a 10-minute stereo ADPCM WAVE through the real tunvox with SDL's disk driver at
# full speed, next to the plain cost of reading the same file; then plays 10 seconds in
# real time (the disk driver paced like a sound card) and reports the CPU time used.
#   bench/player/pipeline.sh [BUILD_DIR]      (default: build-player)
set -euo pipefail
build=${1:-build-player}
tunvox="$build/bin/tunvox"
make="$build/bench/player/player_make_adpcm_wave"
[[ -x $tunvox && -x $make ]] || { echo "build tunvox and player_make_adpcm_wave in $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
"$make" "$work/ten-minutes.wav" 600
"$make" "$work/ten-seconds.wav" 10

play() {  # play <file> [fast]
  env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=disk \
    ${2:+SDL_DISKAUDIODELAY=0} SDL_DISKAUDIOFILE="$work/heard.raw" "$tunvox" "$1" 2>/dev/null
}

TIMEFORMAT='%R s elapsed, %U s user, %S s system'
echo "10-minute stereo ADPCM file: $(stat -c %s "$work/ten-minutes.wav") bytes"
echo -n "  read it (cat):              "; { time cat "$work/ten-minutes.wav" > /dev/null; } 2>&1
echo -n "  play it, disk driver:       "; { time play "$work/ten-minutes.wav" fast; } 2>&1
echo "  bytes heard:                $(stat -c %s "$work/heard.raw") (600 s x 22050 x 2 channels = 26460000)"
echo -n "10 seconds in real time:      "; { time play "$work/ten-seconds.wav"; } 2>&1
