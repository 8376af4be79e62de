#!/usr/bin/env bash
# The recorder's CPU time per second of recorded audio, as a ratio to ffmpeg encoding the same amount of
# the same signal (48 kHz stereo float, AAC at 64 kbit/s) from a raw PCM file.
#
#   bench/encode_cpu.sh [SECONDS]   (default 20 seconds of recording)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seconds=${1:-20}
runs=9
ensure_built
record "$seconds" encode

# The recording's two sides as steady-call.json plays them: microphone left, FaceTime right.
ffmpeg -nostdin -hide_banner -loglevel error -f lavfi \
  -i "aevalsrc=0.25*sin(2*PI*440*t)|0.2*sin(2*PI*1000*t):s=48000:d=$rec_seconds" \
  -c:a pcm_f32le -f f32le "$work/audio.pcm"

# ffmpeg_cpu [OPTIONS...]: user+sys CPU seconds of one encoding of that audio.
ffmpeg_cpu() {
  (
    ffmpeg -nostdin -hide_banner -loglevel error -y "$@" -f f32le -ar 48000 -ac 2 -i "$work/audio.pcm" \
      -c:a aac -b:a 64k "$work/out.m4a"
    times >"$work/ffmpeg.times"
  )
  children_cpu_seconds "$work/ffmpeg.times"
}

# A short burst's CPU time varies from run to run far more than a long recording's: several runs, sorted.
ffmpeg_runs=$(for _ in $(seq "$runs"); do ffmpeg_cpu; done | sort -g | tr '\n' ' ')
# The same encoding with its input paced in real time, as a live recording receives it.
ffmpeg_paced=$(ffmpeg_cpu -re)

# Both encoded the same audio, so the ratio of CPU times is the ratio of CPU per audio second.
awk -v rec="$rec_cpu" -v runs="$ffmpeg_runs" -v paced="$ffmpeg_paced" -v audio="$rec_seconds" \
  -v threads="$rec_threads" 'BEGIN {
  n = split(runs, ff, " ")
  median = ff[int((n + 1) / 2)]
  ratio = rec / median
  printf "recorder CPU / ffmpeg CPU, per second of audio (%.1f s recorded): %.2f  %s (goal: at most 1.15)\n",
         audio, ratio, ratio <= 1.15 ? "meets the goal" : "MISSES the goal"
  printf "  against the median of %d ffmpeg runs; against each of them, from %.2f (its slowest) to %.2f (its fastest)\n",
         n, rec / ff[n], rec / ff[1]
  printf "  against ffmpeg reading its input in real time (-re), for reference: %.2f\n", rec / paced
  n = split(threads, line, "\n")
  for (i = 1; i <= n; ++i) { split(line[i], f, " "); cpu[f[1]] = f[2]; total += f[2] }
  if (total == 0) exit
  print "the recorder'"'"'s CPU by thread, just before stop (simulated-device is the simulated Mac generating"
  print "its signals, work a real Mac does outside the recorder; io mixes; writer converts and encodes):"
  for (i = 1; i <= n; ++i) { split(line[i], f, " "); printf "  %-17s %3.0f%%\n", f[1], 100 * f[2] / total }
  printf "the simulated-device thread on its own: %.1f ms of CPU per second of audio\n",
         1000 * cpu["simulated-device"] / audio
  printf "recorder without the simulated Mac'"'"'s share / ffmpeg (median), for reference: %.2f\n",
         rec * (1 - cpu["simulated-device"] / total) / median
  printf "recorder without the simulated Mac'"'"'s share / ffmpeg -re, for reference: %.2f\n",
         rec * (1 - cpu["simulated-device"] / total) / paced
}'
