#!/usr/bin/env bash
# `widget-host timeline --family large` as a process, against the floor of its work as a process
# (widget_timeline_floor.cpp: the snapshot read and parsed once per entry), and against itself made to map
# the drawing libraries it no longer loads for a timeline (the drawing module preloaded), as it did when
# cairo and Pango were linked into it. The example snapshot at 09:40 in Madrid, as the demo draws it.
#
#   bench/widget_host_timeline.sh [RUNS]   (default 100; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORVELA_BUILD_DIR:-$root/build}
[ -f "$build_dir/build.ninja" ] || "$root/scripts/setup.sh"
cmake --build "$build_dir" --target widget-host widget-host-drawing pending-widget widget_timeline_floor >/dev/null
runs=${1:-100}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
extension="$build_dir/ORVELA OS.app/Contents/PlugIns/pending-widget.appex"
group=$(sed -n 's|.*<key>ORAppGroupIdentifier</key><string>\(.*\)</string>.*|\1|p' "$extension/Contents/Info.plist")
mkdir -p -m 700 "$work/data/group-containers/$group"
snapshot="$work/data/group-containers/$group/widget-snapshot.json"
cp "$root/examples/widget-snapshot.json" "$snapshot"
export XDG_DATA_HOME="$work/data" TZ=Europe/Madrid

host="$build_dir/widget-host timeline --family large --now 2026-03-09T08:40:00Z"
entries=$($host | python3 -c 'import json, sys; print(len(json.load(sys.stdin)["entries"]))')
floor="$build_dir/bench/widget_timeline_floor $snapshot $((entries + 1))"
preloaded="env LD_PRELOAD=$build_dir/widget-host-drawing.so $host"
echo "timeline of $entries entries, $((entries + 1)) reads; $runs runs each"

hyperfine -N --style none --warmup 5 --runs "$runs" --export-json "$work/times.json" \
  "$floor" "$host" "$preloaded" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
floor, host, preloaded = results
def cpu(r):
    return statistics.mean(u + s for u, s in zip(r["user"], r["system"])) if "user" in r and isinstance(r["user"], list) else r["user"] + r["system"]
for name, r in (("floor", floor), ("timeline", host), ("timeline, drawing libraries mapped", preloaded)):
    print(f"{name:36} median {r['median'] * 1e3:6.2f} ms, CPU {cpu(r) * 1e3:6.2f} ms")
print(f"timeline / floor, median wall       {host['median'] / floor['median']:.2f}   goal <= 1.2")
print(f"timeline / floor, CPU               {cpu(host) / cpu(floor):.2f}")
print(f"as before (libraries mapped) / floor {preloaded['median'] / floor['median']:.2f}")
PY
