# shellcheck shell=bash disable=SC2034
# (The rec_* variables are results for the scripts that source this file.)
# Sourced by the benchmarks: locations, building on demand, a private temp dir, and one recording driven
# through the desktop-app stand-in the way the application drives it.

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
# ORVELA_BUILD_DIR selects a build other than build/, which must be built already.
build_dir=${ORVELA_BUILD_DIR:-$root/build}
app="$build_dir/ORVELA OS.app/Contents/MacOS/ORVELA OS"
recorder="$build_dir/ORVELA OS.app/Contents/Resources/bin/orvela-call-recorder"
# A call that never ends, so that long and short recordings hear the same thing throughout.
export ORVELA_SIMULATED_MAC="$bench_dir/steady-call.json"

# The set-up script installs the tools used here as well, and does no more than needed when run again.
ensure_built() {
  local missing=false tool
  for tool in hyperfine ffmpeg c++; do command -v "$tool" >/dev/null || missing=true; done
  if $missing || [ ! -x "$app" ] || [ ! -x "$recorder" ]; then "$root/scripts/setup.sh"; fi
}

work=$(mktemp -d)
standin_pid=""
recorder_pid=""
session_pid=""
sleeper_pid=""
reader_pid=""
cleanup() {
  if [ -n "$sleeper_pid" ]; then kill "$sleeper_pid" 2>/dev/null || true; fi
  if [ -n "$reader_pid" ]; then kill -CONT "$reader_pid" 2>/dev/null || true; fi
  # An interrupted run must not leave a recorder behind; SIGTERM reaches it through the stand-in. The
  # recorder completes its file on the way out, so the folder can go only once it has ended.
  if [ -n "$standin_pid" ]; then
    kill "$standin_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$standin_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$standin_pid" 2>/dev/null; then
      if [ -n "$recorder_pid" ]; then kill -KILL "$recorder_pid" 2>/dev/null || true; fi
      kill -KILL "$standin_pid" 2>/dev/null || true
    fi
  fi
  if [ -n "$session_pid" ]; then wait "$session_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# `times` prints "XmY.YYYs XmY.YYYs" (user, sys); the second line is for the children of the shell.
children_cpu_seconds() {
  awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$1"
}

# record SECONDS NAME [OPTIONS...]: records SECONDS of real time, then sends "stop". With
# rec_stalled_reader=yes the events go through a reader that stops reading once "started" is out and reads
# again two seconds after the stop (the application's main thread busy meanwhile). Sets
#   rec_seconds   audio written, frames / sample rate from "stopped"
#   rec_wall      "wallSeconds" from "stopped": the recording's length in real time
#   rec_stop_ms   from writing "stop" to the moment "stopped" was emitted (its "ts")
#   rec_cpu       user+sys CPU of the stand-in and the recorder from start to exit
#   rec_hwm_kib   the recorder's peak resident memory just before "stop"
#   rec_threads   "NAME CPU-SECONDS" lines, the recorder's threads just before "stop", grouped by name
record() {
  local seconds=$1 name=$2
  shift 2
  local dir="$work/$name"
  mkdir -p "$dir"
  mkfifo "$dir/control"
  local output="$dir/events"
  if [ "${rec_stalled_reader:-}" = yes ]; then
    output="$dir/output"
    mkfifo "$output"
    cat "$output" >"$dir/events" &
    reader_pid=$!
  fi
  # A subshell of its own, so that `times` there counts exactly the stand-in and the recorder it waited for.
  (
    XDG_CONFIG_HOME="$dir" "$app" record --output "$dir/ORVELA OS/call-recordings/$name.m4a" "$@" \
      <"$dir/control" >"$output" 2>"$dir/stderr" &
    echo $! >"$dir/pid"
    status=0
    wait $! || status=$?
    times >"$dir/times"
    exit "$status"
  ) &
  session_pid=$!
  exec 3>"$dir/control"

  local waited=0
  until grep -q '"event":"started"' "$dir/events" 2>/dev/null; do
    if [ -z "$standin_pid" ] && [ -s "$dir/pid" ]; then standin_pid=$(cat "$dir/pid"); fi
    if { [ -n "$standin_pid" ] && ! kill -0 "$standin_pid" 2>/dev/null; } || [ "$waited" -ge 100 ]; then
      echo "bench: the recording did not start:" >&2
      cat "$dir/events" "$dir/stderr" >&2
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  standin_pid=$(cat "$dir/pid")
  recorder_pid=$(tr -d ' ' <"/proc/$standin_pid/task/$standin_pid/children")
  if [ -n "$reader_pid" ]; then kill -STOP "$reader_pid"; fi
  local pid=$recorder_pid

  # In the background, so that a signal to this script is handled at once rather than after the sleep.
  sleep "$seconds" &
  sleeper_pid=$!
  wait "$sleeper_pid"
  sleeper_pid=""
  if [ ! -e "/proc/$pid/status" ]; then
    echo "bench: the recording ended before it was stopped:" >&2
    cat "$dir/events" "$dir/stderr" >&2
    exit 1
  fi

  rec_hwm_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  local main_name ticks task tid thread_name stat fields
  main_name=$(cat "/proc/$pid/comm")
  ticks=$(getconf CLK_TCK)
  rec_threads=$(
    for task in "/proc/$pid/task/"*; do
      tid=${task##*/}
      # A thread may end while it is being looked at.
      thread_name=$(cat "$task/comm" 2>/dev/null) || continue
      # Threads left unnamed carry the program's name: those are the simulated Mac's device clocks.
      if [ "$tid" = "$pid" ]; then
        thread_name=main
      elif [ "$thread_name" = "$main_name" ]; then
        thread_name=simulated-device
      fi
      stat=$(cat "$task/stat" 2>/dev/null) || continue
      read -ra fields <<<"${stat##*) }"
      echo "$thread_name $((fields[11] + fields[12]))"
    done | awk -v tick="$ticks" '{ sum[$1] += $2 } END { for (n in sum) print n, sum[n] / tick }' | sort -k2 -gr
  )

  local stop_sent
  stop_sent=$(date +%s.%N)
  echo stop >&3
  exec 3>&-
  if [ -n "$reader_pid" ]; then
    sleep 2
    kill -CONT "$reader_pid"
    wait "$reader_pid" || true
    reader_pid=""
  fi
  local status=0
  wait "$session_pid" || status=$?
  standin_pid=""
  recorder_pid=""
  session_pid=""
  if [ "$status" -ne 0 ]; then
    echo "bench: the recording failed:" >&2
    cat "$dir/events" "$dir/stderr" >&2
    exit 1
  fi
  rec_cpu=$(children_cpu_seconds "$dir/times")
  rec_seconds=$(grep '"event":"stopped"' "$dir/events" |
    awk '{ match($0, /"frames":[0-9]+/); f = substr($0, RSTART + 9, RLENGTH - 9)
           match($0, /"sampleRate":[0-9.]+/); r = substr($0, RSTART + 13, RLENGTH - 13); print f / r }')
  rec_wall=$(grep '"event":"stopped"' "$dir/events" |
    awk '{ match($0, /"wallSeconds":[0-9.]+/); print substr($0, RSTART + 14, RLENGTH - 14) }')
  local stopped_at
  stopped_at=$(date -d "$(grep '"event":"stopped"' "$dir/events" | sed 's/.*"ts":"\([^"]*\)".*/\1/')" +%s.%N)
  rec_stop_ms=$(awk -v a="$stop_sent" -v b="$stopped_at" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
}
