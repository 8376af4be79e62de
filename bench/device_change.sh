#!/usr/bin/env bash
# The audio a recording loses when its microphone is unplugged: the "gapSeconds" of the "capture-lost"
# warning, over many recordings, some of them at once to load the machine.
#
#   bench/device_change.sh [RUNS [ATONCE]]   (default 40 runs, 4 at once; about 40 s)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

runs=${1:-40}
atonce=${2:-4}
ensure_built

# The steady call, recorded from a USB microphone that is unplugged 1.5 s after the recorder started.
export ORVELA_SIMULATED_MAC="$work/world.json"
cat >"$ORVELA_SIMULATED_MAC" <<'EOF'
{
  "audio": {
    "devices": [
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Built-in Microphone", "input": [1],
        "sampleRate": 48000, "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 43, "uid": "USBMic", "name": "USB Microphone", "input": [1], "sampleRate": 48000,
        "signal": { "sine": 700, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Built-in Speakers", "output": [2], "sampleRate": 48000 }
    ],
    "defaultInput": "BuiltInMicrophoneDevice",
    "defaultOutput": "BuiltInSpeakerDevice",
    "processes": [
      { "objectId": 90, "pid": 812, "bundleId": "com.apple.FaceTime", "input": true, "output": true,
        "signal": { "sine": 1000, "amplitude": 0.2 } }
    ]
  },
  "phases": [
    { "at": 1.5, "audio": { "devices": [
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Built-in Microphone", "input": [1],
        "sampleRate": 48000, "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Built-in Speakers", "output": [2], "sampleRate": 48000 }
    ] } }
  ]
}
EOF

# One recording of 2.5 s, stopped by the end of its input; its events in $work/NUMBER/events.
record_one() {
  local dir="$work/$1"
  mkdir -p "$dir"
  (sleep 2.5) | XDG_CONFIG_HOME="$dir" "$app" record --output "$dir/ORVELA OS/call-recordings/run.m4a" \
    --mic-uid USBMic >"$dir/events" 2>"$dir/stderr" || true
}

for first in $(seq 1 "$atonce" "$runs"); do
  for run in $(seq "$first" $((first + atonce - 1))); do
    if [ "$run" -le "$runs" ]; then record_one "$run" & fi
  done
  wait
done

for run in $(seq "$runs"); do
  gap=$(grep '"code":"capture-lost"' "$work/$run/events" | sed -n 's/.*"gapSeconds":\([0-9.]*\).*/\1/p')
  if [ -z "$gap" ]; then
    echo "bench: run $run reported no capture-lost warning:" >&2
    cat "$work/$run/events" "$work/$run/stderr" >&2
    continue
  fi
  echo "$gap"
done | sort -g >"$work/gaps"
[ -s "$work/gaps" ] || exit 1

awk -v runs="$runs" -v atonce="$atonce" '{ g[NR] = $1 }
  END { m = NR % 2 ? g[(NR + 1) / 2] : (g[NR / 2] + g[NR / 2 + 1]) / 2
        printf "audio lost when the microphone is unplugged, %d recordings, %d at once (goal: at most 0.25 s each)\n",
               NR, atonce
        printf "  median %.3f s, least %.3f s, most %.3f s: %s\n", m, g[1], g[NR],
               g[NR] <= 0.25 ? "meets the goal" : "MISSES the goal" }' "$work/gaps"
