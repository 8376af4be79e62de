#!/usr/bin/env bash
# One `widget-host timeline` of a 4 MiB snapshot (some 19,000 items), of one whose fifteen items have titles
# of 256 KB, and of files the widget must not read (4 MiB and a byte; 4 GiB, sparse), against the same timeline of the example snapshot (a few KB): wall
# time, CPU time (user and system) and peak resident memory of the whole process, medians of ROUNDS runs of
# each, interleaved.
#
#   bench/widget_large_snapshot.sh [ROUNDS]   (default 10; ORVELA_BUILD_DIR selects a build other than build/)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/widget_lib.sh"
rounds=${1:-10}

big_snapshot $((4 << 20)) >"$work/4MiB.json"
big_snapshot $((4 << 20)) $((256 << 10)) >"$work/titles.json"
{ cat "$work/4MiB.json"; printf ' '; } >"$work/4MiB+1.json"
truncate -s 4G "$work/4GiB.json"
cp "$root/examples/widget-snapshot.json" "$work/example.json"
cases=(example 4MiB titles 4MiB+1 4GiB)

# One timeline of the file named: "WALL_SECONDS CPU_SECONDS KILOBYTES" of the process.
timeline() {
  ln -sf "$work/$1.json" "$snapshot"
  /usr/bin/time -f '%e %U %S %M' -o "$work/usage" "$host" timeline --family large --now "$now" >"$work/out"
  awk '{ print $1, $2 + $3, $4 }' "$work/usage"
}

for name in "${cases[@]}"; do
  timeline "$name" >/dev/null
  situations=$(grep -o '"situation": "[a-zA-Z]*"' "$work/out" | sort | uniq -c | awk '{ printf "%s %s ", $1, $3 }')
  printf '%-8s %9d bytes   entries: %s\n' "$name" "$(stat -c %s "$work/$name.json")" "$situations"
done
for _ in $(seq "$rounds"); do
  for name in "${cases[@]}"; do
    read -r seconds cpu kilobytes < <(timeline "$name")
    echo "$seconds" >>"$work/$name.seconds"
    echo "$cpu" >>"$work/$name.cpu"
    echo "$kilobytes" >>"$work/$name.kb"
  done
done

base_seconds=$(median <"$work/example.seconds")
base_cpu=$(median <"$work/example.cpu")
base_kb=$(median <"$work/example.kb")
printf '\n%-8s %8s %6s %8s %6s %9s %6s   %s\n' file wall ratio cpu ratio "peak MB" ratio goal
for name in "${cases[@]}"; do
  goal=""
  case $name in 4MiB | titles) goal="<= 2 s, <= 300 MB" ;; esac
  awk -v n="$name" -v s="$(median <"$work/$name.seconds")" -v c="$(median <"$work/$name.cpu")" \
    -v k="$(median <"$work/$name.kb")" -v bs="$base_seconds" -v bc="$base_cpu" -v bk="$base_kb" -v g="$goal" \
    'function ratio(a, b) { return a / (b > 0 ? b : 0.01) }
     BEGIN { printf "%-8s %8.2f %6.2f %8.2f %6.2f %9.1f %6.2f   %s\n", n, s, ratio(s, bs), c, ratio(c, bc), k / 1024,
             k / bk, g }'
done
