#!/usr/bin/env bash
# Wall and CPU time of the recorder's one-shot commands, as ratios to a C++ program that prints one line.
#
#   bench/startup.sh [ROUNDS]   (default 10 rounds; each times every command 50 times after 5 warm-up runs)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

rounds=${1:-10}
commands=(build-info processes devices)
ensure_built
"${CXX:-c++}" -std=c++20 -O2 -o "$work/print_line" "$bench_dir/print_line.cpp"

# Rounds that each time all the commands, so that a change in the machine's load during the run weighs
# on the baseline as much as on the commands. -N: no intermediate shell, whose start-up would dwarf them.
for round in $(seq "$rounds"); do
  named=(-n baseline "\"$work/print_line\"")
  for command in "${commands[@]}"; do named+=(-n "$command" "\"$recorder\" $command"); done
  if ! hyperfine -N --style basic --warmup 5 --runs 50 --export-csv "$work/round-$round.csv" "${named[@]}" \
    >"$work/hyperfine.log" 2>&1; then
    cat "$work/hyperfine.log" >&2
    exit 1
  fi
done

# summarise COMMAND WHAT GOAL: the median over the rounds of one ratio per round, and their range. WHAT is
# "wall" (the ratio of median wall times) or "cpu" (the ratio of mean user+system times; hyperfine gives
# no median for those).
summarise() {
  local command=$1 what=$2 goal=$3 round
  for round in $(seq "$rounds"); do
    awk -F, -v command="$command" -v what="$what" \
      'NR > 1 { time[$1] = what == "wall" ? $4 : $5 + $6 } END { print time[command] / time["baseline"] }' \
      "$work/round-$round.csv"
  done | sort -g | awk -v command="$command" -v goal="$goal" '{ r[NR] = $1 }
    END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
          printf "  %-10s %.2f  %s  (rounds ranged %.2f to %.2f)\n", command, m,
                 m <= goal ? "meets the goal" : "MISSES the goal", r[1], r[NR] }'
}

echo "wall time (medians) as a ratio to a C++ program that prints one line, $rounds rounds (goal: at most 1.5)"
for command in "${commands[@]}"; do summarise "$command" wall 1.5; done
echo "CPU time (user+system) as a ratio to the same program, $rounds rounds (goal: at most 2)"
for command in "${commands[@]}"; do summarise "$command" cpu 2; done
