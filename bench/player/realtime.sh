#!/bin/bash
# tunvox and paplay playing the same files in real time on a private PulseAudio daemon
# (a null sink, its monitor recorded with parec while they play), run interleaved; tunvox
# is started as a player starts it (SDL_AUDIODRIVER unset: its own stream on the server):
#   - the CPU time (user + system) of each whole process,
#   - the time from its start to the first sample in the monitor,
# for 10 s and 60 s of stereo 22050 Hz MS ADPCM, 16-bit stereo 44100 Hz PCM and 8 kHz
# mono mu-law; then how soon a second tunvox silences the first, and 30 s played with
# every read of the file delayed 50 ms and a busy loop on every core (the longest gap).
# Each figure is min / median / max over the runs.
#   bench/player/realtime.sh [BUILD_DIR] [RUNS] [LONG_RUNS]   (default: build 5 2)
# REALTIME_SECONDS="10" limits the first part to the 10-s files.
# When the daemon cannot start here the script says so and stops.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
long_runs=${3:-2}
tunvox="$build/bin/tunvox"
heard="$build/bench/player/player_heard"
make="$build/bench/player/player_make_sound"
shim="$build/tests/player/libtunvox_slow_read.so"
for t in "$tunvox" "$heard" "$make"; do
  [[ -x $t ]] || { echo "build $t first (cmake --build $build)" >&2; exit 2; }
done
for t in pulseaudio pactl parec paplay; do
  command -v $t > /dev/null || { echo "$t is not installed (pulseaudio, pulseaudio-utils): no real-time figures" >&2; exit 1; }
done
rate=44100
work=$(mktemp -d)
mkdir -m 700 "$work/run" "$work/home" "$work/tunvox-run"
pulse_pid=""
rec_pid=""
busy_pids=()
cleanup() {
  for p in "${busy_pids[@]}"; do kill "$p" 2> /dev/null || true; done
  [[ -n $rec_pid ]] && { kill "$rec_pid" 2> /dev/null || true; wait "$rec_pid" 2> /dev/null || true; }
  [[ -n $pulse_pid ]] && { kill "$pulse_pid" 2> /dev/null || true; wait "$pulse_pid" 2> /dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT

client() {  # client <command...>: a client of the private daemon, in a clean environment
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    PULSE_SERVER="unix:$work/run/pulse/native" "$@"
}
# The same in the background: `background <command...> &` makes $! the command's own pid.
background() { exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  PULSE_SERVER="unix:$work/run/pulse/native" "$@"; }
background pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --realtime=false --high-priority=true --log-target=stderr --log-level=error \
  -L "module-null-sink sink_name=bench" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/run/pulse/native" \
  2> "$work/pulse.err" > /dev/null < /dev/null &
pulse_pid=$!
for ((i = 0; i < 200; i++)); do
  client pactl info > /dev/null 2>&1 && break
  kill -0 "$pulse_pid" 2> /dev/null || break
  sleep 0.05
done
if ! client pactl info > /dev/null 2>&1; then
  echo "The PulseAudio daemon could not start here; no real-time figures:" >&2
  cat "$work/pulse.err" >&2
  exit 1
fi
echo "Private PulseAudio daemon, null sink 'bench', its monitor recorded at $rate Hz mono."

# The files: sox when it is there, else the project's own generator.
make_files() {  # make_files <seconds>
  local s=$1
  if command -v sox > /dev/null; then
    local synth="synth $s sine 220-440 sine 1375-900"
    sox -q -n -r 22050 -c 2 -e ms-adpcm "$work/adpcm$s.wav" $synth gain -6
    sox -q -n -r 44100 -c 2 -b 16 -e signed-integer "$work/pcm16$s.wav" $synth gain -6
    sox -q -n -r 8000 -c 1 -e u-law "$work/ulaw$s.au" $synth gain -6
  else
    "$make" adpcm "$work/adpcm$s.wav" "$s"
    "$make" pcm16 "$work/pcm16$s.wav" "$s"
    "$make" ulaw "$work/ulaw$s.au" "$s"
  fi
}

# One recording of the monitor for the whole run. What it holds when a player starts
# marks the start (parec writes each 10 ms as it gets it, so the mark is at most a
# fragment early, for either player alike).
recording="$work/rec.s16"
background parec --device=bench.monitor --format=s16le --rate=$rate --channels=1 --latency-msec=10 \
  > "$recording" 2> /dev/null &
rec_pid=$!
for ((i = 0; i < 200; i++)); do
  [[ -n $(client pactl list short source-outputs 2> /dev/null) ]] && break
  sleep 0.02
done
now_sample() { echo $(($(stat -c %s "$recording") / 2)); }
settle() { sleep 1; }  # the recorder has written what was heard

# play_once <tunvox|paplay> <file>: prints "<cpu s> <first sample ms>"
play_once() {
  local who=$1 file=$2 t s0 first
  s0=$(now_sample)
  if [[ $who == tunvox ]]; then
    t=$( { TIMEFORMAT='%U %S'; time client env XDG_RUNTIME_DIR="$work/tunvox-run" "$tunvox" "$file" > /dev/null 2>&1; } 2>&1 | tail -1)
  else
    t=$( { TIMEFORMAT='%U %S'; time client paplay "$file" > /dev/null 2>&1; } 2>&1 | tail -1)
  fi
  settle
  read -r first _ <<< "$("$heard" "$recording" $rate "$s0" | awk '{ print $2 }')"
  awk -v t="$t" -v f="$first" 'BEGIN { split(t, a, " "); printf "%.3f %s\n", a[1] + a[2], f }'
}

stats() {  # stats <numbers...>: min / median / max
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

printf '%-36s %-24s %-24s %-22s %-22s\n' "file" "tunvox cpu s" "paplay cpu s" "tunvox first ms" "paplay first ms"
for seconds in ${REALTIME_SECONDS:-10 60}; do
  make_files "$seconds"
  n=$runs
  ((seconds > 10)) && n=$long_runs
  for f in adpcm pcm16 ulaw; do
    case $f in
      adpcm) label="stereo 22050 Hz MS ADPCM"; file="$work/adpcm$seconds.wav" ;;
      pcm16) label="16-bit stereo 44100 Hz PCM"; file="$work/pcm16$seconds.wav" ;;
      ulaw) label="8 kHz mono mu-law AU"; file="$work/ulaw$seconds.au" ;;
    esac
    tc=() pc=() tf=() pf=()
    for ((r = 0; r < n; r++)); do
      # Interleaved, each one first in turn.
      for who in $( ((r % 2 == 0)) && echo tunvox paplay || echo paplay tunvox); do
        read -r cpu first <<< "$(play_once $who "$file")"
        if [[ $who == tunvox ]]; then tc+=("$cpu"); tf+=("$first"); else pc+=("$cpu"); pf+=("$first"); fi
      done
    done
    printf '%-36s %-24s %-24s %-22s %-22s\n' "${seconds} s $label" "$(stats "${tc[@]}")" "$(stats "${pc[@]}")" \
      "$(stats "${tf[@]}")" "$(stats "${pf[@]}")"
  done
done

# A second start while one plays: from the second's start to the last sample of the first.
stops=()
[[ -f $work/adpcm10.wav ]] || make_files 10
for ((r = 0; r < runs; r++)); do
  client env XDG_RUNTIME_DIR="$work/tunvox-run" "$tunvox" "$work/adpcm10.wav" > /dev/null 2>&1 &
  first_pid=$!
  sleep 1.5
  s0=$(now_sample)
  client env XDG_RUNTIME_DIR="$work/tunvox-run" "$tunvox" "$work/adpcm10.wav" > /dev/null 2>&1 || true
  wait "$first_pid" || true
  settle
  read -r last <<< "$("$heard" "$recording" $rate "$s0" | awk '{ print $4 }')"
  stops+=("$last")
done
echo "a second start silences the first after (ms): $(stats "${stops[@]}")"

# 30 s with every read of the file delayed 50 ms and a busy loop on every core.
if [[ -f $shim ]]; then
  make_files 30
  for f in "$work/adpcm30.wav" "$work/pcm1630.wav" "$work/ulaw30.au"; do
    busy_pids=()
    for ((c = 0; c < $(nproc); c++)); do (while :; do :; done) & busy_pids+=($!); done
    s0=$(now_sample)
    client env XDG_RUNTIME_DIR="$work/tunvox-run" LD_PRELOAD="$shim" TUNVOX_SLOW_READ_NAME="$(basename "$f")" \
      TUNVOX_SLOW_READ_MS=50 "$tunvox" "$f" > /dev/null 2>&1
    for p in "${busy_pids[@]}"; do kill "$p" 2> /dev/null || true; done
    busy_pids=()
    settle
    read -r _ first _ last _ gap <<< "$("$heard" "$recording" $rate "$s0")"
    echo "30 s of $(basename "$f"), reads delayed 50 ms, $(nproc) busy loops: heard for $(awk -v a="$first" -v b="$last" 'BEGIN { printf "%.3f", (b - a) / 1000 }') s, longest gap $gap ms"
  done
else
  echo "(no $shim: build the tests for the slow-read run)"
fi
echo "(cpu: user + system of the whole process; first: from its start to its first sample in the monitor)"
