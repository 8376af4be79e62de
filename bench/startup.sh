#!/usr/bin/env bash
# Median wall time of the recorder's one-shot commands, as a ratio to a C++ program that prints one line.
#
#   bench/startup.sh [ROUNDS]   (default 10 rounds; each times every command 50 times after 5 warm-up runs)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

rounds=${1:-10}
ensure_built
"${CXX:-c++}" -std=c++20 -O2 -o "$work/print_line" "$bench_dir/print_line.cpp"

# Rounds that each time all three commands, so that a change in the machine's load during the run weighs
# on the baseline as much as on the commands. -N: no intermediate shell, whose start-up would dwarf them.
for round in $(seq "$rounds"); do
  if ! hyperfine -N --style basic --warmup 5 --runs 50 --export-csv "$work/round-$round.csv" \
    -n baseline "\"$work/print_line\"" \
    -n build-info "\"$recorder\" build-info" \
    -n processes "\"$recorder\" processes" >"$work/hyperfine.log" 2>&1; then
    cat "$work/hyperfine.log" >&2
    exit 1
  fi
done

echo "median wall time as a ratio to a C++ program that prints one line, $rounds rounds (goal: at most 3 times)"
for command in build-info processes; do
  # One ratio of medians per round; the median of those, and their range.
  for round in $(seq "$rounds"); do
    awk -F, -v command="$command" 'NR > 1 { median[$1] = $4 } END { print median[command] / median["baseline"] }' \
      "$work/round-$round.csv"
  done | sort -g | awk -v command="$command" '{ r[NR] = $1 }
    END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
          printf "  %-10s %.2f  %s  (rounds ranged %.2f to %.2f)\n", command, m,
                 m <= 3 ? "meets the goal" : "MISSES the goal", r[1], r[NR] }'
done
