# shellcheck shell=bash disable=SC2034
# (The variables are for the scripts that source this file.)
# Sourced by the widget host's benchmarks: locations, building on demand, a private world for the host (its
# data and runtime folders in a temporary folder, the device in UTC) and snapshots to give it.

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
# ORVELA_BUILD_DIR selects a build other than build/.
build_dir=${ORVELA_BUILD_DIR:-$root/build}
[ -f "$build_dir/build.ninja" ] && [ -x /usr/bin/time ] || "$root/scripts/setup.sh"
cmake --build "$build_dir" --target widget-host pending-widget >/dev/null
host="$build_dir/widget-host"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" TZ=UTC
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
group=$(sed -n 's|.*<key>ORAppGroupIdentifier</key><string>\(.*\)</string>.*|\1|p' \
  "$build_dir/ORVELA OS.app/Contents/PlugIns/pending-widget.appex/Contents/Info.plist")
container="$XDG_DATA_HOME/group-containers/$group"
mkdir -p -m 700 "$container"
snapshot="$container/widget-snapshot.json"
# The moment every snapshot here is current at: its meeting starts 25 minutes later, so a timeline has 42
# entries (now, 39 steps of a minute, the meeting's end, the expiry).
now=2026-03-09T10:00:00Z

# big_snapshot BYTES [TITLE_BYTES]: a current snapshot of BYTES bytes, as many items as fit and white space
# after them, each item titled with TITLE_BYTES letters (default: a short sentence); to standard output.
big_snapshot() {
  awk -v limit="$1" -v title_bytes="${2:-0}" 'BEGIN {
    head = "{\"schemaVersion\":1,\"generatedAt\":\"2026-03-09T09:58:00.000Z\"," \
      "\"expiresAt\":\"2026-03-09T16:00:00.000Z\",\"urlScheme\":\"orvela\",\"state\":\"ready\"," \
      "\"verdict\":{\"knows\":[\"overdue\",\"unread\",\"meeting\"],\"overdue\":3,\"unread\":12," \
      "\"meetingsLeft\":2,\"meetingAt\":\"2026-03-09T10:25:00.000Z\"," \
      "\"meetingEndAt\":\"2026-03-09T10:55:00.000Z\",\"meetingTitle\":\"Revision semanal\"},\"items\":["
    tail = "],\"more\":14}"
    title = "Revisar la propuesta de presupuesto numero"
    if (title_bytes > 0) { title = "palabra"; while (length(title) < title_bytes) title = title " " title; title = substr(title, 1, title_bytes) }
    printf "%s", head
    size = length(head) + length(tail)
    for (i = 0; ; i++) {
      # Joined rather than formatted: some awks format at most 8 KB.
      item = (i ? "," : "") "{\"id\":\"item-" i "\",\"title\":\"" title " " i "\"," \
        "\"reason\":\"Te mencionaron en un comentario\",\"referenceAt\":\"" \
        sprintf("2026-03-09T%02d:%02d:00.000Z", (i / 60) % 24, i % 60) "\",\"utcOffsetMinutes\":60," \
        "\"clock\":\"deadline\",\"href\":\"/tasks/" i "\"}"
      if (size + length(item) > limit) break
      printf "%s", item
      size += length(item)
    }
    printf "%s", tail
    for (; size < limit; size++) printf " "
  }'
}

# median: the middle of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
