#!/usr/bin/env bash
# The long form of the recorder's stop-storm test: RUNS recordings through the desktop-app stand-in, ATONCE
# at a time to load the machine, each stopped at a random moment up to LATEST_MS by a line, the end of
# input, SIGINT, SIGTERM, SIGHUP, max-seconds or a line while paused, or killed; every run is checked for
# one "stopped", status 0, a file of exactly the frames reported (after a kill, all but about its last
# second) and no stray file. Exits with status 1 when any run went wrong.
#
#   bench/stop_storm.sh [RUNS [ATONCE [LATEST_MS]]]   (default 1000 8 3000; about 10 minutes)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORVELA_BUILD_DIR:-$root/build}
[ -f "$build_dir/build.ninja" ] || "$root/scripts/setup.sh"
cmake --build "$build_dir" --target stop_storm >/dev/null
"$build_dir/bench/stop_storm" "${1:-1000}" "${2:-8}" "${3:-3000}"
