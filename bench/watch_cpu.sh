#!/usr/bin/env bash
# The call watcher's CPU per hour of watching at its shortest interval (100 ms), on a Mac whose audio
# system lists 100 and 1,000 processes (processes-*.json, made by make_process_world.sh), with the
# current build and with the build as it was at a baseline revision, in alternating rounds of the same run.
#
#   bench/watch_cpu.sh [SECONDS [ROUNDS [BASELINE]]]   (defaults: 20 s, 3 rounds, 592240a)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$bench_dir/baseline_build.sh"

seconds=${1:-20}
rounds=${2:-3}
baseline=${3:-592240a}
counts=(100 1000)
ensure_built
build_baseline_at "$baseline"

# cpu_ticks PID: user+system clock ticks of a process so far.
cpu_ticks() {
  local stat fields
  stat=$(cat "/proc/$1/stat")
  read -ra fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# watch_once WHICH COUNT: watches for SECONDS, after a second to start up; prints CPU seconds per hour.
# Driven through the desktop-app stand-in, as the application runs it; stdin closing stops it.
watch_once() {
  local which=$1 count=$2 dir="$work/watch-$1-$2-$RANDOM" standin pid before after
  mkdir -p "$dir"
  mkfifo "$dir/control"
  ORVELA_SIMULATED_MAC="$bench_dir/processes-$count.json" XDG_CONFIG_HOME="$dir" \
    "$app" watch --interval-ms 100 <"$dir/control" >"$dir/events" 2>"$dir/stderr" &
  standin=$!
  standin_pid=$standin
  exec 3>"$dir/control"
  sleep 1
  pid=$(tr -d ' ' <"/proc/$standin/task/$standin/children" 2>/dev/null || true)
  if [ -z "$pid" ]; then
    echo "bench: the watcher did not start:" >&2
    cat "$dir/events" "$dir/stderr" >&2
    exit 1
  fi
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  exec 3>&-
  wait "$standin"
  standin_pid=""
  awk -v ticks=$((after - before)) -v tick="$(getconf CLK_TCK)" -v seconds="$seconds" \
    'BEGIN { print ticks / tick / seconds * 3600 }'
}

# Alternating, so that a change in the machine's load during the run weighs on both alike.
for count in "${counts[@]}"; do
  for _ in $(seq "$rounds"); do
    with_build baseline watch_once baseline "$count" >>"$work/baseline-$count"
    with_build current watch_once current "$count" >>"$work/current-$count"
  done
done

echo "watcher CPU per hour at --interval-ms 100, medians of $rounds rounds of $seconds s (baseline: the build at $baseline)"
printf '  %-15s %12s %12s %8s\n' processes baseline current ratio
for count in "${counts[@]}"; do
  awk -v count="$count" -v b="$(median <"$work/baseline-$count")" -v c="$(median <"$work/current-$count")" \
    'BEGIN { printf "  %-15s %10.1f s %10.1f s %8.3f\n", count, b, c, c / b }'
done
