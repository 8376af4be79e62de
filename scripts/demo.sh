#!/usr/bin/env bash
# Sets up, builds and runs the main job on the simulated Mac's default world, showing every event.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

recorder="$root/build/ORVELA OS.app/Contents/Resources/bin/orvela-call-recorder"

run() {
  echo "== orvela-call-recorder $*"
  "$recorder" "$@"
}

run build-info
export ORVELA_SIMULATED_MAC="$root/examples/facetime-call.json"
echo "(simulated Mac: examples/facetime-call.json)"
run processes
run devices
