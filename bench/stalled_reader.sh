#!/usr/bin/env bash
# Audio kept while the application does not read the events: a recording whose events are not read from
# its start to two seconds after its stop, against the same recording read as it goes. The recorder must
# keep every frame (frames / wall seconds as high as when read) and honour the stop at once.
#
#   bench/stalled_reader.sh [SECONDS]   (default 60; level reports every 100 ms fill the pipe in ~25 s)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seconds=${1:-60}
ensure_built
record "$seconds" read --level-interval-ms 100
read_seconds=$rec_seconds read_wall=$rec_wall read_stop=$rec_stop_ms
rec_stalled_reader=yes
record "$seconds" stalled --level-interval-ms 100
stalled_seconds=$rec_seconds stalled_wall=$rec_wall stalled_stop=$rec_stop_ms

awk -v rs="$read_seconds" -v rw="$read_wall" -v rt="$read_stop" -v ss="$stalled_seconds" -v sw="$stalled_wall" \
  -v st="$stalled_stop" 'BEGIN {
  printf "read as it goes:  %.2f s of audio in %.2f s, stop -> \"stopped\" %d ms\n", rs, rw, rt
  printf "reader stalled:   %.2f s of audio in %.2f s, stop -> \"stopped\" %d ms\n", ss, sw, st
  r = ss / sw
  printf "stalled frames / wall seconds: %.4f  %s (goal: >= 0.99)\n", r, (r >= 0.99 ? "meets the goal" : "MISSES the goal")
  printf "baseline (read) frames / wall seconds: %.4f; stalled / baseline: %.4f\n", rs / rw, r / (rs / rw)
  printf "stop -> \"stopped\", stalled / read: %.2f  %s (goal: the stop is not held up)\n", st / (rt > 0 ? rt : 1),
         (st <= rt + 200 ? "meets the goal" : "MISSES the goal")
}'
