#!/usr/bin/env bash
# Prints a world in which the audio system lists COUNT processes: COUNT - 1 idle ones (browsers, editors,
# daemons, as a busy Mac has) and one call in progress as in steady-call.json, listed last so that a
# search in list order finds it after all the others.
#
#   bench/make_process_world.sh COUNT > world.json
set -euo pipefail

count=${1:?usage: make_process_world.sh COUNT}
if ! [[ $count =~ ^[0-9]+$ ]] || [ "$count" -lt 1 ]; then
  echo "make_process_world.sh: COUNT must be a whole number, 1 or more" >&2
  exit 64
fi

cat <<'HEAD'
{
  "audio": {
    "devices": [
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Built-in Microphone",
        "input": [1], "output": [], "sampleRate": 48000,
        "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Built-in Speakers",
        "input": [], "output": [2], "sampleRate": 48000 }
    ],
    "defaultInput": "BuiltInMicrophoneDevice",
    "defaultOutput": "BuiltInSpeakerDevice",
    "processes": [
HEAD
for ((i = 1; i < count; ++i)); do
  printf '      { "objectId": %d, "pid": %d, "bundleId": "com.example.idle%d",\n' $((1000 + i)) $((20000 + i)) "$i"
  printf '        "path": "/Applications/Idle%d.app/Contents/MacOS/Idle%d", "input": false, "output": false },\n' "$i" "$i"
done
cat <<'TAIL'
      { "objectId": 90, "pid": 812, "bundleId": "com.apple.FaceTime",
        "path": "/System/Applications/FaceTime.app/Contents/MacOS/FaceTime",
        "input": true, "output": true, "signal": { "sine": 1000, "amplitude": 0.2 } }
    ]
  }
}
TAIL
