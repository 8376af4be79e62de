#!/usr/bin/env bash
# Each export of the five Node-API modules per call, as a ratio to a trivial Node-API addon whose function
# of the same name reads the same arguments and answers the same kind of value, and does nothing else.
#
#   bench/node_exports.sh [ROUNDS]   (default 15; ORVELA_BUILD_DIR selects a build other than build/,
#                                     ORVELA_NODE a node other than the one on PATH)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORVELA_BUILD_DIR:-$root/build}
[ -f "$build_dir/build.ninja" ] || "$root/scripts/setup.sh"
cmake --build "$build_dir" --target trivial_addon statusitem-native notify-permission window-access \
  haptic-feedback widget-link desktop_control >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The group container and the widget host's socket (none listens: the requests are dropped) in a folder
# of this run's own.
mkdir -p "$work/data/group-containers/TEAMID1234.orvela.os" "$work/runtime"
XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
  ORVELA_NATIVE_PACKAGES="$build_dir/ORVELA OS.app/Contents/Resources/native" \
  ORVELA_DESKTOP_CONTROL="$build_dir/test-support/desktop-control" \
  ORVELA_TRIVIAL_ADDON="$build_dir/bench/trivial_addon.node" \
  "${ORVELA_NODE:-node}" "$root/bench/node_exports.js" "${1:-15}"
