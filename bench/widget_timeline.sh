#!/usr/bin/env bash
# One widget timeline (a current 50-item snapshot, a meeting in 25 minutes: 43 reads, one decode) as a
# ratio to reading the same file 43 times and parsing it once with the JSON library alone.
#
#   bench/widget_timeline.sh [ROUNDS]   (default 30; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORVELA_BUILD_DIR:-$root/build}
[ -f "$build_dir/build.ninja" ] || "$root/scripts/setup.sh"
cmake --build "$build_dir" --target widget_timeline >/dev/null
"$build_dir/bench/widget_timeline" "${1:-30}"
