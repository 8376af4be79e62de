#!/usr/bin/env bash
# From "stop" to "stopped": the time the recorder takes to end a recording (stop the capture, write what
# it holds, complete the file) after 20 seconds and after ten minutes. A stop that grows with the length
# of the recording would keep the application waiting at the end of a long call.
#
#   bench/stop_latency.sh [SHORT LONG]   (default 20 and 600 seconds)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

short=${1:-20}
long=${2:-600}
ensure_built
record "$short" short
short_ms=$rec_stop_ms
record "$long" long
long_ms=$rec_stop_ms

awk -v s="$short_ms" -v l="$long_ms" -v sn="$short" -v ln="$long" 'BEGIN {
  printf "stop -> \"stopped\": %s s recording %d ms, %s s recording %d ms\n", sn, s, ln, l
  printf "long / short: %.2f (goal: none set; a stop that grows with the recording shows here)\n", l / (s > 0 ? s : 1)
}'
