#!/usr/bin/env bash
# Sets up, builds and runs the main job on the simulated Mac: the listings, then a FaceTime call recorded
# through the desktop application's stand-in, with every event shown.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

bundle="$root/build/ORVELA OS.app"
recorder="$bundle/Contents/Resources/bin/orvela-call-recorder"
application="$bundle/Contents/MacOS/ORVELA OS"

run() {
  echo "== orvela-call-recorder $*"
  "$recorder" "$@"
}

run build-info
export ORVELA_SIMULATED_MAC="$root/examples/facetime-call.json"
echo "(simulated Mac: examples/facetime-call.json)"
run processes
run devices

# The recording goes where the desktop application keeps its recordings, inside build/.
export XDG_CONFIG_HOME="$root/build/demo/Application Support"
output="$XDG_CONFIG_HOME/ORVELA OS/call-recordings/llamada.m4a"
# The call is put on hold from 2 s to 3 s: the recording pauses and resumes with it.
echo "== ORVELA OS record --output \"$output\" --follow-telephony   (\"final\" and \"stop\" after 5 s)"
{ sleep 5; echo final; echo stop; } | "$application" record --output "$output" --follow-telephony
echo "== the recording"
ffprobe -v error -show_entries stream=codec_name,sample_rate,channels:format=duration -of default=noprint_wrappers=1 "$output"
