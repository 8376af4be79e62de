#!/usr/bin/env bash
# The recorder on a PipeWire server against PipeWire's own recorder piped into ffmpeg, in one run, on the same
# sources: a 440 Hz microphone feed and a 1 kHz player.
#
# - CPU time (user+sys) per second of recorded audio: the recorder, started by the desktop-app stand-in,
#   recording SECONDS, against `pw-record --target MICROPHONE - | ffmpeg -c:a aac -b:a 64k` recording as long
#   (stereo, 48 kHz, as the recorder writes).
# - From a player's start to its sound in the file, in ROUNDS short recordings of each: a 2 kHz player starts a
#   second into the recording, and its onset in the decoded right channel is set against its start, both
#   counted from the moment the file's first frame was captured (for the recorder, from its "level" reports;
#   for the baseline, pw-record of the speakers' monitor, its stream turning to "streaming").
#
#   bench/pipewire_record.sh [SECONDS [ROUNDS]]   (default 20 5; about 1 minute)
#
# Runs in a private PipeWire session of its own (scripts/pipewire-session.sh), unless it is already in one.
# Builds what it runs into build-pipewire/ when it is missing; ORVELA_BUILD_DIR selects another PipeWire build.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ORVELA_BUILD_DIR=${ORVELA_BUILD_DIR:-$bench_dir/../build-pipewire}
if [ -z "${ORVELA_TEST_MICROPHONE:-}" ]; then
  if [ ! -x "$ORVELA_BUILD_DIR/ORVELA OS.app/Contents/MacOS/ORVELA OS" ] || ! command -v ffmpeg >/dev/null; then
    ORVELA_AUDIO_BACKEND=pipewire "$bench_dir/../scripts/setup.sh" orvela-call-recorder orvela-desktop-app \
      orvela_media >&2
  fi
  exec "$bench_dir/../scripts/pipewire-session.sh" "${BASH_SOURCE[0]}" "$@"
fi
source "$bench_dir/lib.sh"

seconds=${1:-20}
rounds=${2:-5}

players=()
stop_players() {
  local pid
  for pid in "${players[@]}"; do kill "$pid" 2>/dev/null || true; done
  players=()
}
trap 'stop_players; cleanup' EXIT

# tone FILE HZ CHANNELS: a minute and more of the tone, longer than anything here plays it.
tone() {
  ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i "sine=frequency=$2:sample_rate=48000:duration=$((seconds + 60))" \
    -ac "$3" "$1"
}

# play FILE [PROPERTIES]: a player in the background, whose pid is the last of `players`.
play() {
  pw-play -P "{ ${2:-} }" "$1" >/dev/null 2>&1 &
  players+=($!)
}

# latency_ms FILE PLAYER ZERO: from the player's start to its onset in FILE (where the right channel's first
# silence ends), both counted from ZERO, the moment the file's first sample was captured (epoch seconds).
latency_ms() {
  local onset
  onset=$(ffmpeg -nostdin -hide_banner -i "$1" -af "pan=mono|c0=c1,silencedetect=noise=-40dB:duration=0.2" \
    -f null - 2>&1 | awk '/silence_end:/ { for (i = 1; i <= NF; ++i) if ($i == "silence_end:") { print $(i + 1); exit } }')
  if [ -z "$onset" ]; then
    echo "bench: the player is never heard in $1" >&2
    exit 1
  fi
  awk -v onset="$onset" -v player="$2" -v zero="$3" 'BEGIN { printf "%.0f\n", (onset - (player - zero)) * 1000 }'
}

# capture_start EVENTS: when the recording's first frame was captured (epoch seconds). Each "level" report
# says how many frames were handed over by its "ts", and the report leaves later than that, never earlier:
# the earliest of "ts" less those frames' length is the closest estimate ("started" is one, with none).
capture_start() {
  local line ts frames earliest=""
  while IFS= read -r line; do
    [[ $line =~ \"ts\":\"([^\"]+)\" ]] || continue
    ts=$(date -d "${BASH_REMATCH[1]}" +%s.%N)
    frames=0
    if [[ $line =~ \"frames\":([0-9]+) ]]; then frames=${BASH_REMATCH[1]}; fi
    earliest=$(awk -v t="$ts" -v f="$frames" -v e="$earliest" \
      'BEGIN { s = t - f / 48000; printf "%.6f\n", (e == "" || s < e) ? s : e }')
  done < <(grep -E '"event":"(started|level)"' "$1")
  echo "$earliest"
}

# median: of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

tone "$work/microphone.wav" 440 1
tone "$work/call.wav" 1000 2
tone "$work/onset.wav" 2000 2

play "$work/microphone.wav" "node.autoconnect=false node.name=bench-microphone-feed"
linked=false
for _ in $(seq 200); do
  if pw-link bench-microphone-feed:output_MONO "$ORVELA_TEST_MICROPHONE:input_MONO" 2>/dev/null; then
    linked=true
    break
  fi
  sleep 0.05
done
$linked || { echo "bench: the microphone feed could not be linked" >&2; exit 1; }
play "$work/call.wav"
call_pid=${players[-1]}

echo "bench: the recorder records $seconds s ..." >&2
record "$seconds" cpu
recorder_cpu=$rec_cpu
recorder_seconds=$rec_seconds

echo "bench: pw-record | ffmpeg records $seconds s ..." >&2
# pw-record ends with status 1 when it is interrupted; what it wrote is checked by reading the file.
(
  { timeout -s INT "$seconds" pw-record --target "$ORVELA_TEST_MICROPHONE" --rate 48000 --channels 2 --format f32 - ||
    true; } |
    ffmpeg -nostdin -hide_banner -loglevel error -y -f f32le -ar 48000 -ac 2 -i - -c:a aac -b:a 64k \
      "$work/baseline.m4a"
  times >"$work/baseline.times"
)
baseline_cpu=$(children_cpu_seconds "$work/baseline.times")
baseline_seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/baseline.m4a")

# The onsets need a silent right channel before the player: the call ends here.
kill "$call_pid"
wait "$call_pid" 2>/dev/null || true

# start_after FILE TEXT STAMP: in the background, once FILE holds TEXT, waits a second, writes the time to STAMP
# and becomes the 2 kHz player.
start_after() {
  (
    until grep -q "$2" "$1" 2>/dev/null; do sleep 0.01; done
    sleep 1
    echo "$EPOCHREALTIME" >"$3"
    exec pw-play "$work/onset.wav"
  ) &
  players+=($!)
}

recorder_latencies=()
baseline_latencies=()
for round in $(seq "$rounds"); do
  echo "bench: latency round $round of $rounds ..." >&2
  name=latency$round
  start_after "$work/$name/events" '"event":"started"' "$work/$name.player"
  record 3 "$name" --level-interval-ms 100
  stop_players
  recorder_latencies+=("$(latency_ms "$work/$name/ORVELA OS/call-recordings/$name.m4a" "$(cat "$work/$name.player")" \
    "$(capture_start "$work/$name/events")")")

  # The baseline notes when its stream starts streaming (its verbose output says so, line by line), which is when its
  # file's first samples come.
  stdbuf -oL pw-record -v -P '{ stream.capture.sink=true }' --target "$ORVELA_TEST_SPEAKERS" "$work/base$round.wav" \
    > >(while IFS= read -r line; do
      if [[ $line == *"-> streaming"* ]]; then echo "$EPOCHREALTIME" >"$work/base$round.zero"; fi
    done) 2>&1 &
  capture=$!
  start_after "$work/base$round.zero" . "$work/base$round.player"
  sleep 3
  kill -INT "$capture"
  wait "$capture" || true
  stop_players
  if [ ! -s "$work/base$round.player" ]; then
    echo "bench: pw-record never said it was streaming" >&2
    exit 1
  fi
  baseline_latencies+=("$(latency_ms "$work/base$round.wav" "$(cat "$work/base$round.player")" \
    "$(cat "$work/base$round.zero")")")
done
recorder_latency=$(printf '%s\n' "${recorder_latencies[@]}" | median)
baseline_latency=$(printf '%s\n' "${baseline_latencies[@]}" | median)

awk -v rc="$recorder_cpu" -v rs="$recorder_seconds" -v bc="$baseline_cpu" -v bs="$baseline_seconds" \
  -v rl="$recorder_latency" -v bl="$baseline_latency" -v n="$rounds" \
  -v rls="${recorder_latencies[*]}" -v bls="${baseline_latencies[*]}" 'BEGIN {
  r = 1000 * rc / rs; b = 1000 * bc / bs
  printf "recorder CPU / pw-record | ffmpeg CPU, per second of audio: %.2f (goal: none set)\n", r / b
  printf "  recorder %.1f ms per audio second (%.1f s recorded), pw-record | ffmpeg %.1f ms (%.1f s)\n", r, rs, b, bs
  printf "player start -> heard in the file, recorder / pw-record, medians of %d rounds: %.2f (goal: none set)\n",
         n, rl / (bl > 0 ? bl : 1)
  printf "  recorder %.0f ms (%s), pw-record %.0f ms (%s)\n", rl, rls, bl, bls
}'
