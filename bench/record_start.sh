#!/usr/bin/env bash
# Wall time from spawning "record" to its "started" event, against spawning a C++ program that prints one
# line. Both go through the desktop-app stand-in, as the application starts the recorder.
#
#   bench/record_start.sh [ROUNDS]   (default 10 rounds of 20 recordings and 20 one-line runs, alternating)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

rounds=${1:-10}
runs=20
goal_ms=50
ensure_built
"${CXX:-c++}" -std=c++20 -O2 -o "$work/print_line" "$bench_dir/print_line.cpp"
"${CXX:-c++}" -std=c++20 -O2 -o "$work/first_line" "$bench_dir/first_line.cpp"

# A copy of the stand-in whose bundle holds the one-line program in the recorder's place, so that the
# baseline pays for the same parent, secret and pipes as the recording.
baseline_bundle="$work/Baseline.app/Contents"
mkdir -p "$baseline_bundle/MacOS" "$baseline_bundle/Resources/bin"
cp "$app" "$baseline_bundle/MacOS/"
cp "$work/print_line" "$baseline_bundle/Resources/bin/orvela-call-recorder"
baseline_app="$baseline_bundle/MacOS/$(basename "$app")"

# Each recording is stopped (its input closed) as soon as it has started, and waited for, so that none
# overlaps the next run; they all write the same file.
export XDG_CONFIG_HOME="$work/config"
output="$XDG_CONFIG_HOME/ORVELA OS/call-recordings/bench.m4a"
time_baseline() { "$work/first_line" '"event":"baseline"' "$baseline_app"; }
time_recording() { "$work/first_line" '"event":"started"' "$app" record --output "$output"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm-up: the first start reads the libraries from the disk.
for _ in 1 2 3; do time_baseline >/dev/null && time_recording >/dev/null; done
# One run of each in turn, so that a change in the machine's load weighs on both alike.
for round in $(seq "$rounds"); do
  for _ in $(seq "$runs"); do
    time_baseline >>"$work/baseline-$round"
    time_recording >>"$work/started-$round"
  done
  baseline=$(median <"$work/baseline-$round")
  started=$(median <"$work/started-$round")
  echo "$started $baseline" | awk '{ print $1, $2, $1 / $2 }' >>"$work/rounds"
done

# summarise COLUMN: the median over the rounds of one column of $work/rounds, then their range.
summarise() {
  awk -v column="$1" '{ print $column }' "$work/rounds" | sort -g |
    awk '{ r[NR] = $1 } END { printf "%.2f (rounds ranged %.2f to %.2f)\n", NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2, r[1], r[NR] }'
}

read -r started started_range <<<"$(summarise 1)"
verdict=$(awk -v m="$started" -v goal="$goal_ms" 'BEGIN { print m <= goal ? "meets the goal" : "MISSES the goal" }')
echo "spawn to \"started\" through the desktop-app stand-in, medians of $rounds rounds of $runs runs each"
echo "  recording         $started ms  $verdict of at most $goal_ms ms on an idle machine  $started_range"
read -r baseline baseline_range <<<"$(summarise 2)"
echo "  one-line program  $baseline ms  $baseline_range"
echo "recording / one-line program: $(summarise 3)"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
