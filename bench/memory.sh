#!/usr/bin/env bash
# The recorder's peak resident memory (VmHWM just before "stop") in a short and a long recording: a
# recorder that holds nothing per second of audio peaks at the same size however long it records.
#
#   bench/memory.sh [SHORT LONG]   (default 20 and 120 seconds)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

short=${1:-20}
long=${2:-120}
ensure_built
record "$short" short
short_kib=$rec_hwm_kib
record "$long" long
long_kib=$rec_hwm_kib

awk -v s="$short_kib" -v l="$long_kib" -v sn="$short" -v ln="$long" 'BEGIN {
  d = (l - s) / 1024
  printf "peak resident memory: %s s recording %.1f MiB, %s s recording %.1f MiB (ratio %.3f)\n",
         sn, s / 1024, ln, l / 1024, l / s
  printf "difference: %+.2f MiB  %s (goal: equal within 2 MiB)\n", d,
         (d <= 2 && d >= -2) ? "meets the goal" : "MISSES the goal"
}'
