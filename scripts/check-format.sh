#!/usr/bin/env bash
# Fails, naming them, when C++ files of the repository are not as clang-format (.clang-format) writes them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang-format >/dev/null || scripts/setup.sh >/dev/null
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
