#!/usr/bin/env bash
# How soon `widget-host serve` ends after SIGTERM in the middle of a drawing: of a widget whose timeline takes
# half a minute to come (the test's slow widget), and of the real widget on a 4 MiB snapshot whose titles
# take long to lay out; against the same host idle between drawings (the example snapshot drawn, waiting for
# requests). The time runs from the signal to the end of the process; the median of ROUNDS runs of each,
# interleaved.
#
#   bench/widget_serve_stop.sh [ROUNDS]   (default 10; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/widget_lib.sh"
rounds=${1:-10}

big_snapshot $((4 << 20)) $((256 << 10)) >"$work/drawing.json"
cp "$root/examples/widget-snapshot.json" "$work/idle.json"
cp "$work/idle.json" "$work/slow.json"
cmake --build "$build_dir" --target widget_host_slow_extension >/dev/null
slow_appex="$work/slow.appex"
mkdir -p "$slow_appex/Contents/MacOS"
cp "$(find "$build_dir/platform/widget-host" -maxdepth 1 -name '*widget_host_slow_extension*.so')" \
  "$slow_appex/Contents/MacOS/slow"
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
  '<plist version="1.0"><dict><key>CFBundleExecutable</key><string>slow</string></dict></plist>' \
  >"$slow_appex/Contents/Info.plist"

# stop NAME: serves the snapshot NAME (with the slow widget for "slow"); when idle, once it serves, otherwise
# half a second after its start, in its first drawing, sends SIGTERM. Prints the milliseconds to its end and
# whether it was still drawing.
serve_pid=""
trap '[ -n "$serve_pid" ] && kill -KILL "$serve_pid" 2>/dev/null; rm -rf "$work"' EXIT
stop() {
  cp "$work/$1.json" "$snapshot"
  rm -rf "$work/pictures"
  local appex=()
  [ "$1" = slow ] && appex=(--appex "$slow_appex")
  "$host" serve "${appex[@]}" --now "$now" --out-dir "$work/pictures" >"$work/serve.out" 2>&1 &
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

for _ in $(seq "$rounds"); do
  for name in idle slow drawing; do
    read -r ms drawing < <(stop "$name")
    echo "$ms" >>"$work/$name.ms"
    [ "$drawing" = yes ] && echo >>"$work/$name.caught"
  done
done
printf '%-8s %8s   %s\n' host ms "runs caught drawing"
for name in idle slow drawing; do
  caught=0
  [ -f "$work/$name.caught" ] && caught=$(wc -l <"$work/$name.caught")
  printf '%-8s %8s   %s of %s\n' "$name" "$(median <"$work/$name.ms")" "$caught" "$rounds"
done
echo "goal: slow and drawing <= 200 ms"
