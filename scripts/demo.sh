#!/usr/bin/env bash
# Sets up, builds and runs the main job on the simulated Mac: the listings, then a FaceTime call recorded
# through the desktop application's stand-in, with every event shown; then the desktop widget drawn from the
# example snapshot in its three sizes.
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

# The widget reads the snapshot where the application leaves it, in the application group's container
# (kept inside build/), and is drawn at the moment the example was made for, in Madrid.
extension="$bundle/Contents/PlugIns/pending-widget.appex"
group=$(sed -n 's|.*<key>ORAppGroupIdentifier</key><string>\(.*\)</string>.*|\1|p' "$extension/Contents/Info.plist")
export XDG_DATA_HOME="$root/build/demo/data"
container="$XDG_DATA_HOME/group-containers/$group"
mkdir -p -m 700 "$container"
cp "$root/examples/widget-snapshot.json" "$container/widget-snapshot.json"
pictures="$root/build/demo/widget"
mkdir -p "$pictures"
echo "== widget-host render (examples/widget-snapshot.json at 09:40 in Madrid)"
for family in small medium large; do
  TZ=Europe/Madrid "$root/build/widget-host" render --family "$family" --now 2026-03-09T08:40:00Z \
    --out "$pictures/$family.png"
  echo "$pictures/$family.png"
done
