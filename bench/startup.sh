#!/usr/bin/env bash
# Median wall time of the recorder's one-shot commands, as a ratio to a C++ program that prints one line.
#
#   bench/startup.sh [RUNS]   (default 100 runs per command, after 10 warm-up runs)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

runs=${1:-100}
ensure_built
"${CXX:-c++}" -std=c++20 -O2 -o "$work/print_line" "$bench_dir/print_line.cpp"

# -N: no intermediate shell, whose start-up would dwarf what is measured.
if ! hyperfine -N --style basic --warmup 10 --runs "$runs" --export-csv "$work/startup.csv" \
  -n baseline "\"$work/print_line\"" \
  -n build-info "\"$recorder\" build-info" \
  -n processes "\"$recorder\" processes" >"$work/hyperfine.log" 2>&1; then
  cat "$work/hyperfine.log" >&2
  exit 1
fi

echo "median wall time over $runs runs, as a ratio to a C++ program that prints one line (goal: at most 3 times)"
awk -F, 'NR > 1 { median[$1] = $4; order[++n] = $1 }
  END { for (i = 1; i <= n; ++i) if (order[i] != "baseline")
          printf "  %-10s %.2f  %s\n", order[i], median[order[i]] / median["baseline"],
                 median[order[i]] / median["baseline"] <= 3 ? "meets the goal" : "MISSES the goal" }' "$work/startup.csv"
