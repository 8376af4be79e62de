#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through ctest.
# ORVELA_SANITIZE=address or =thread runs it in a sanitizer build instead (see setup.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

case "${ORVELA_SANITIZE:-}" in
  address) build_dir="$root/build-asan" ;;
  thread) build_dir="$root/build-tsan" ;;
  *) build_dir="$root/build" ;;
esac

cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)"
