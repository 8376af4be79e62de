#!/usr/bin/env bash
# Sets up, builds and runs the main job on the simulated Mac's default world, showing every event.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

recorder="$root/build/ORVELA OS.app/Contents/Resources/bin/orvela-call-recorder"

echo "== orvela-call-recorder build-info"
"$recorder" build-info
