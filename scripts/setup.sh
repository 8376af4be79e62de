#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing), then configures and
# builds everything into build/. Safe to run again: with everything in place it only rebuilds what changed.
#
# Environment:
#   ORVELA_BUILD_TYPE   CMake build type (default RelWithDebInfo)
#   ORVELA_SANITIZE     "address" (ASan+UBSan) or "thread" (TSan); builds into build-<name>/ instead
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config git
  libasio-dev nlohmann-json3-dev
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev ffmpeg
  libicu-dev libsqlite3-dev libplist-dev libcairo2-dev libpango1.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine
  clang-format clang-tidy
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null 2>&1; then
  echo "setup: Node.js is required for the Node-API modules and their tests; install Node.js 20" >&2
  exit 1
fi

build_dir="$root/build"
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE="${ORVELA_BUILD_TYPE:-RelWithDebInfo}")
case "${ORVELA_SANITIZE:-}" in
  "") ;;
  address) build_dir="$root/build-asan"; cmake_args+=(-DORVELA_SANITIZE_ADDRESS=ON) ;;
  thread) build_dir="$root/build-tsan"; cmake_args+=(-DORVELA_SANITIZE_THREAD=ON) ;;
  *) echo "setup: ORVELA_SANITIZE must be address or thread" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir"
