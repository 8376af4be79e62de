#!/usr/bin/env bash
# One redraw of `serve` (timeline, view, layout, PNG, file) against a plain cairo and Pango program drawing
# the same texts on a card of the same size, in medium and large: the example snapshot at 09:40 in Madrid.
#
#   bench/widget_redraw.sh [ROUNDS]   (default 20; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORVELA_BUILD_DIR:-$root/build}
[ -f "$build_dir/build.ninja" ] || "$root/scripts/setup.sh"
cmake --build "$build_dir" --target widget_redraw >/dev/null
TZ=Europe/Madrid "$build_dir/bench/widget_redraw" "$root/examples/widget-snapshot.json" 2026-03-09T08:40:00Z "${1:-20}"
