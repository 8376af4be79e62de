#!/usr/bin/env bash
# How soon `widget-host serve` ends after SIGTERM: while it draws a 4 MiB snapshot whose titles take long to
# lay out, against the same host idle between drawings (the example snapshot drawn, waiting for requests).
# The time runs from the signal to the end of the process; the median of ROUNDS runs of each, interleaved.
#
#   bench/widget_serve_stop.sh [ROUNDS]   (default 10; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/widget_lib.sh"
rounds=${1:-10}

big_snapshot $((4 << 20)) $((256 << 10)) >"$work/drawing.json"
cp "$root/examples/widget-snapshot.json" "$work/idle.json"

# stop NAME: serves the snapshot NAME; when idle, once it serves, otherwise half a second after its start,
# in its first drawing, sends SIGTERM. Prints the milliseconds to its end and whether it was still drawing.
serve_pid=""
trap '[ -n "$serve_pid" ] && kill -KILL "$serve_pid" 2>/dev/null; rm -rf "$work"' EXIT
stop() {
  cp "$work/$1.json" "$snapshot"
  rm -rf "$work/pictures"
  "$host" serve --now "$now" --out-dir "$work/pictures" >"$work/serve.out" 2>&1 &
  serve_pid=$!
  if [ "$1" = idle ]; then
    until grep -q '^serving on' "$work/serve.out"; do sleep 0.02; done
  else
    sleep 0.5
  fi
  local drawing=yes status=0
  grep -q '^serving on' "$work/serve.out" && drawing=no
  local start end
  start=$(date +%s%N)
  kill -TERM "$serve_pid"
  wait "$serve_pid" || status=$?
  end=$(date +%s%N)
  serve_pid=""
  if [ "$status" -ne 0 ]; then
    echo "bench: serve ended with status $status:" >&2
    cat "$work/serve.out" >&2
    exit 1
  fi
  echo "$(((end - start) / 1000000)) $drawing"
}

caught=0
for _ in $(seq "$rounds"); do
  for name in idle drawing; do
    read -r ms drawing < <(stop "$name")
    echo "$ms" >>"$work/$name.ms"
    if [ "$name" = drawing ] && [ "$drawing" = yes ]; then caught=$((caught + 1)); fi
  done
done
idle=$(median <"$work/idle.ms")
drawing=$(median <"$work/drawing.ms")
echo "SIGTERM while drawing: $caught of $rounds runs caught the host in its first drawing"
printf '%-10s %6s ms\n' idle "$idle" drawing "$drawing"
awk -v d="$drawing" -v i="$idle" 'BEGIN { printf "drawing - idle: %d ms   goal: drawing <= 200 ms\n", d - i }'
