#!/usr/bin/env bash
# What the simulated Mac's device clock costs a recording: the recorder's CPU per second of audio, and
# the part of it spent on the simulated-device thread, with the current build and with the build as it
# was at a baseline revision, in alternating rounds of the same run.
#
#   bench/device_cpu.sh [SECONDS [ROUNDS [BASELINE]]]   (defaults: 20 s, 3 rounds, 592240a)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$bench_dir/baseline_build.sh"

seconds=${1:-20}
rounds=${2:-3}
baseline=${3:-592240a}
ensure_built
build_baseline_at "$baseline"

# measure WHICH ROUND: one recording; appends "TOTAL DEVICE" (CPU seconds per audio second) to $work/WHICH.
measure() {
  local which=$1 round=$2
  with_build "$which" record "$seconds" "$which-$round"
  awk -v total="$rec_cpu" -v audio="$rec_seconds" -v threads="$rec_threads" 'BEGIN {
    n = split(threads, line, "\n")
    for (i = 1; i <= n; ++i) { split(line[i], f, " "); if (f[1] == "simulated-device") device = f[2] }
    print total / audio, device / audio
  }' >>"$work/$which"
}

# Alternating, so that a change in the machine's load during the run weighs on both alike.
for round in $(seq "$rounds"); do
  measure baseline "$round"
  measure current "$round"
done

column_median() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }
awk -v rounds="$rounds" -v seconds="$seconds" -v revision="$baseline" \
  -v bt="$(column_median baseline 1)" -v bd="$(column_median baseline 2)" \
  -v ct="$(column_median current 1)" -v cd="$(column_median current 2)" 'BEGIN {
  printf "recorder CPU per second of audio, medians of %d rounds of %d s (baseline: the build at %s)\n",
         rounds, seconds, revision
  printf "  %-26s %8s %8s %8s\n", "", "baseline", "current", "ratio"
  printf "  %-26s %6.1fms %6.1fms %8.2f\n", "whole recorder", 1000 * bt, 1000 * ct, ct / bt
  printf "  %-26s %6.1fms %6.1fms %8.2f\n", "simulated-device thread", 1000 * bd, 1000 * cd, cd / bd
  printf "  %-26s %6.1fms %6.1fms %8.2f\n", "the rest", 1000 * (bt - bd), 1000 * (ct - cd), (ct - cd) / (bt - bd)
  printf "  simulated-device share of the recorder: %.1f %% against %.1f %%\n", 100 * cd / ct, 100 * bd / bt
}'
