#!/usr/bin/env bash
# Every benchmark in one table: runs startup.sh, record_start.sh, encode_cpu.sh, memory.sh, watch_cpu.sh,
# widget_timeline.sh, stalled_reader.sh, stop_latency.sh, pipewire_record.sh and node_exports.sh one after
# the other (each
# measures its baseline in the same run), keeps their reports in the folder given, and prints each headline
# figure as a ratio next to its goal.
#
#   bench/all.sh [REPORTS_DIR]   (about 25 minutes; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
reports=${1:-$(mktemp -d)}
mkdir -p "$reports"

# A script that cannot measure is reported and left out of the table; the others still run.
unmeasured=()
run() {
  local name=$1
  shift
  echo "bench: $name $* ..." >&2
  if ! "$bench_dir/$name.sh" "$@" >"$reports/$name.txt" 2>"$reports/$name.err"; then
    echo "bench: $name.sh could not measure (see $reports/$name.err):" >&2
    tail -n 5 "$reports/$name.err" >&2
    unmeasured+=("$name")
  fi
}

run startup
run record_start
run encode_cpu
run memory
run watch_cpu
run widget_timeline
run stalled_reader
run stop_latency
# On its own PipeWire build, whatever build the others use.
ORVELA_BUILD_DIR= run pipewire_record
run node_exports

# figures: one line "BENCHMARK|FIGURE|RATIO|GOAL" per headline figure, read from the reports.
figures() {
  # startup.sh: one line per command under each heading, "  NAME RATIO meets|MISSES ...".
  awk '/^wall time/ { what = "wall" } /^CPU time/ { what = "CPU" }
       /^  [a-z-]+ +[0-9.]+ / { printf "%s|%s / print-line program, %s time|%s|%s\n", "startup", $1, what, $2,
                                      what == "wall" ? "<= 1.5" : "<= 2" }' "$reports/startup.txt"
  # record_start.sh: "  recording  MS ms ..." and "recording / one-line program: RATIO (rounds ...)".
  awk '/^  recording / { printf "record_start|spawn to \"started\", median (ms)|%s|<= 50 (idle machine)\n", $2 }
       /^recording \/ one-line program:/ { printf "record_start|spawn to \"started\" / one-line program, wall time|%s|none\n", $5 }' \
    "$reports/record_start.txt"
  # encode_cpu.sh: the headline and the recorder's own share.
  awk -F': ' '/^recorder CPU \/ ffmpeg CPU/ { split($2, f, " "); printf "encode_cpu|recorder / ffmpeg, CPU per audio second|%s|<= 1.15\n", f[1] }
       /^recorder without the simulated Mac.s share \/ ffmpeg \(median\)/ {
         printf "encode_cpu|recorder without the simulated Mac / ffmpeg|%s|<= 1.15\n", $2 }' "$reports/encode_cpu.txt"
  # memory.sh: the ratio of peaks and their difference.
  awk '/^peak resident memory/ { match($0, /ratio [0-9.]+/); printf "memory|peak RSS, long / short recording|%s|none\n", substr($0, RSTART + 6, RLENGTH - 6) }
       /^difference:/ { printf "memory|peak RSS, long minus short (MiB)|%s|within 2\n", $2 }' "$reports/memory.txt"
  # watch_cpu.sh: "  COUNT BASELINE s CURRENT s RATIO" per world.
  awk '/^  [0-9]+ / { printf "watch_cpu|watcher CPU per hour, %s processes, current / baseline|%s|none\n", $1, $NF }' \
    "$reports/watch_cpu.txt"
  # widget_timeline.sh: "timeline / floor, CPU time RATIO (rounds ...)".
  awk '/^timeline \/ floor/ { sub(/ +\(rounds.*/, ""); n = split($0, f, " "); r = f[n]; sub(/ +[0-9.]+$/, "")
                              printf "widget_timeline|%s|%s|<= 1.5\n", $0, r }' "$reports/widget_timeline.txt"
  awk '/^stalled frames \/ wall seconds/ { printf "stalled_reader|frames / wall seconds, reader stalled|%s|>= 0.99\n", $6 }
       /^stop -> "stopped", stalled \/ read/ { printf "stalled_reader|stop -> stopped, stalled / read|%s|not held up\n", $6 }' \
    "$reports/stalled_reader.txt"
  awk '/^long \/ short/ { printf "stop_latency|stop -> stopped, 10 min / 20 s recording|%s|none\n", $4 }' \
    "$reports/stop_latency.txt"
  awk -F': ' '/^recorder CPU \/ pw-record/ { split($2, f, " "); printf "pipewire_record|recorder / pw-record into ffmpeg, CPU per audio second|%s|none\n", f[1] }
       /^player start -> heard/ { split($2, f, " "); printf "pipewire_record|player start -> heard, recorder / pw-record|%s|none\n", f[1] }' \
    "$reports/pipewire_record.txt"
  # node_exports.sh: a tab-separated line per export, its CPU ratio (with its range) in the fourth column.
  awk -F'\t' '$4 ~ /^[0-9.]+ / { split($4, r, " "); printf "node_exports|%s / trivial addon, CPU per call|%s|<= 2\n", $1, r[1] }' \
    "$reports/node_exports.txt"
}

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs; reports in $reports"
figures | awk -F'|' 'BEGIN { printf "%-16s %-58s %8s  %s\n", "benchmark", "figure", "ratio", "goal" }
                     { printf "%-16s %-58s %8s  %s\n", $1, $2, $3, $4 }'
if [ ${#unmeasured[@]} -gt 0 ]; then
  echo "not measured: ${unmeasured[*]}"
  exit 1
fi
