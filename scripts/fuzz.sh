#!/usr/bin/env bash
# Builds the fuzzers with clang (into build-fuzz/) and runs each for SECONDS, at most JOBS at once, each on
# a working corpus seeded from fuzz/corpus/NAME. A fuzzer that finds a fault stops and leaves the input
# that shows it in build-fuzz/findings/NAME/; the script then exits with status 1.
#
#   scripts/fuzz.sh [SECONDS [NAME...]]   (default 600 s each, every fuzzer; JOBS=3)
#
# NAME is one of: snapshot record_options command_lines caller_reader world.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build-fuzz"
seconds=${1:-600}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(snapshot record_options command_lines caller_reader world)
jobs=${JOBS:-3}

# The project's own packages first; then clang and its runtime libraries, which hold libFuzzer.
"$root/scripts/setup.sh" >/dev/null
missing=()
for package in clang libclang-rt-14-dev; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

node_api_dir=$(grep -s '^ORVELA_NODE_API_INCLUDE_DIR' "$root/build/CMakeCache.txt" | cut -d= -f2 || true)
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_FUZZ=ON \
  --no-warn-unused-cli -DORVELA_NODE_API_INCLUDE_DIR:PATH="${node_api_dir:-/usr/include/node}" >/dev/null
cmake --build "$build_dir" --target fuzzers

fuzz() {
  local name=$1 corpus="$build_dir/corpus/$1" findings="$build_dir/findings/$1/"
  mkdir -p "$corpus" "$findings"
  # New inputs go to the working corpus; the seeds in the repository are only read.
  local status=0
  "$build_dir/fuzz/${name}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings" \
    "$corpus" "$root/fuzz/corpus/$name" >"$build_dir/findings/$name.log" 2>&1 || status=$?
  echo "$status" >"$build_dir/findings/$name.status"
}

failed=()
for name in "${names[@]}"; do
  [ -d "$root/fuzz/corpus/$name" ] || { echo "fuzz: no fuzzer named $name" >&2; exit 2; }
  while [ "$(jobs -pr | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $name for $seconds s" >&2
  fuzz "$name" &
done
wait
for name in "${names[@]}"; do
  if [ "$(cat "$build_dir/findings/$name.status")" = 0 ]; then
    echo "fuzz: $name: $(grep -E '^stat::number_of_executed_units' "$build_dir/findings/$name.log" | awk '{ print $2 }') runs, no finding"
  else
    failed+=("$name")
    echo "fuzz: $name FOUND A FAULT: see $build_dir/findings/$name.log and the input in $build_dir/findings/$name/"
  fi
done
[ ${#failed[@]} -eq 0 ]
