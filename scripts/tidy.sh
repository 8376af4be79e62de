#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the project's sources, using the build's compile commands.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ -f "$root/build/compile_commands.json" ] || "$root/scripts/setup.sh"
cd "$root"
git ls-files '*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet
