# shellcheck shell=bash
# Sourced by the benchmarks that compare the programs with an earlier version of themselves: builds the
# application bundle's launcher, recorder and platform library as they were at a git revision, in the
# benchmark's temp folder. A program and the platform library change together (they share types whose
# layout changes), so each side runs its own whole build, never one side's programs over the other's library.

# build_baseline_at REVISION: sets baseline_app to that revision's launcher.
build_baseline_at() {
  local revision=$1 source="$work/baseline-source" build="$work/baseline-build"
  mkdir -p "$source"
  git -C "$root" archive "$revision" | tar -x -C "$source"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/baseline-configure.log" 2>&1 ||
    { cat "$work/baseline-configure.log" >&2; exit 1; }
  cmake --build "$build" --target orvela-desktop-app orvela-call-recorder platform_simulated \
    >"$work/baseline-build.log" 2>&1 || { cat "$work/baseline-build.log" >&2; exit 1; }
  baseline_app="$build/ORVELA OS.app/Contents/MacOS/ORVELA OS"
}

# with_build WHICH COMMAND...: runs COMMAND in this shell with `app` naming the "baseline" or the "current"
# build's launcher.
with_build() {
  local which=$1 saved=$app
  shift
  if [ "$which" = baseline ]; then app=$baseline_app; fi
  "$@"
  app=$saved
}

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
