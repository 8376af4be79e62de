# shellcheck shell=bash
# Sourced by the benchmarks that compare the simulated Mac with an earlier version of itself: builds
# liborvela-platform.so as it was at a git revision, in the benchmark's temp folder. The programs of the
# current build load it instead of their own when its folder leads LD_LIBRARY_PATH (they find their own
# through RUNPATH, which LD_LIBRARY_PATH overrides), so both versions drive the same recorder.

# build_platform_at REVISION: sets baseline_frameworks to a folder that holds that revision's library.
build_platform_at() {
  local revision=$1 source="$work/baseline-source" build="$work/baseline-build"
  mkdir -p "$source"
  git -C "$root" archive "$revision" | tar -x -C "$source"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/baseline-configure.log" 2>&1 ||
    { cat "$work/baseline-configure.log" >&2; exit 1; }
  cmake --build "$build" --target platform_simulated >"$work/baseline-build.log" 2>&1 ||
    { cat "$work/baseline-build.log" >&2; exit 1; }
  # The other libraries the programs load are the current build's, found beside the platform library.
  baseline_frameworks="$work/baseline-frameworks"
  mkdir -p "$baseline_frameworks"
  ln -sf "$build_dir/ORVELA OS.app/Contents/Frameworks/"*.so "$baseline_frameworks/"
  rm "$baseline_frameworks/liborvela-platform.so"
  cp "$build/ORVELA OS.app/Contents/Frameworks/liborvela-platform.so" "$baseline_frameworks/"
}

# with_platform WHICH COMMAND...: runs COMMAND in this shell with the "baseline" or the "current" library.
with_platform() {
  local which=$1 saved=${LD_LIBRARY_PATH-}
  shift
  if [ "$which" = baseline ]; then export LD_LIBRARY_PATH="$baseline_frameworks${saved:+:$saved}"; fi
  "$@"
  # Left empty when it was unset, which the loader treats the same.
  export LD_LIBRARY_PATH="$saved"
}

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
