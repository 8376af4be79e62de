#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing), Node.js included, then
# configures and builds everything into build/ (only the targets given, when some are). Safe to run again:
# with everything in place it only rebuilds what changed.
#
#   scripts/setup.sh [TARGET...]
#
# Environment:
#   ORVELA_BUILD_TYPE      CMake build type (default RelWithDebInfo)
#   ORVELA_SANITIZE        "address" (ASan+UBSan) or "thread" (TSan); builds into build-asan/ or build-tsan/
#   ORVELA_WARNINGS_AS_ERRORS  "ON": any warning in our own code fails the build (continuous integration)
#   ORVELA_AUDIO_BACKEND   "simulated" (default) or "pipewire": the audio services on the PipeWire server of the
#                          session; builds into build-pipewire/ (build-pipewire-asan/, build-pipewire-tsan/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config git
  libasio-dev nlohmann-json3-dev
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev ffmpeg
  libicu-dev libsqlite3-dev libplist-dev libcairo2-dev libpango1.0-dev fonts-inter
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine time
  clang-format clang-tidy
  pipewire pipewire-bin wireplumber libpipewire-0.3-dev dbus
)

# Node.js and the Node-API headers the native modules build against. Without Node.js, Debian's (18 on
# Debian 12) and its headers; a Node.js from Debian without its headers gets them from Debian too.
node_depends=$(dpkg-query -W -f='${Depends}' nodejs 2>/dev/null || true)
if ! command -v node >/dev/null 2>&1; then
  packages+=(nodejs libnode-dev)
elif [ ! -f /usr/include/node/node_api.h ] && [[ $node_depends == *libnode* ]]; then
  packages+=(libnode-dev)
fi
# The TypeScript compiler that checks the modules' type declarations: Debian's, for a Node.js from Debian's
# packages (or about to be); for any other Node.js it comes from npm, below.
node_status=$(dpkg-query -W -f='${db:Status-Status}' nodejs 2>/dev/null || true)
if ! command -v node >/dev/null 2>&1 || [ "$node_status" = installed ]; then
  packages+=(node-typescript)
fi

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

# The modules use Node-API 8, which Node.js 18 and 20 both provide.
node_version=$(node --version)
node_major=${node_version#v}
node_major=${node_major%%.*}
if [ "$node_major" -lt 18 ]; then
  echo "setup: the Node-API modules need Node.js 18 or later; $(command -v node) is $node_version" >&2
  exit 1
fi

# A Node.js installed some other way is left as it is: the headers come from npm, into build/.
# npm_tool WHAT PACKAGE@VERSION FILE: installs the package into build/tools/ unless FILE (below its
# node_modules) is already there, and prints FILE's path.
npm_tool() {
  local prefix="$root/build/tools/${2%@*}"
  local file="$prefix/node_modules/$3"
  if [ ! -e "$file" ]; then
    if ! command -v npm >/dev/null 2>&1; then
      echo "setup: no $1 for $(command -v node), and no npm to fetch one with" >&2
      exit 1
    fi
    npm install --prefix "$prefix" --no-save --no-package-lock --no-audit --no-fund --silent "$2" >&2
  fi
  echo "$file"
}

node_api_dir=/usr/include/node
if [ ! -f "$node_api_dir/node_api.h" ]; then
  node_api_header=$(npm_tool "Node-API headers" node-api-headers@1.9.0 node-api-headers/include/node_api.h)
  node_api_dir=$(dirname "$node_api_header")
fi
echo "setup: Node.js $node_version ($(command -v node)), Node-API headers in $node_api_dir" >&2

typescript_compiler=$(command -v tsc || true)
if [ -z "$typescript_compiler" ]; then
  typescript_compiler=$(npm_tool "TypeScript compiler" typescript@4.9.5 .bin/tsc)
fi

build_name=build
# The build's cache records where node_api.h and the TypeScript compiler are, for the Node-API modules.
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE="${ORVELA_BUILD_TYPE:-RelWithDebInfo}"
  --no-warn-unused-cli -DORVELA_NODE_API_INCLUDE_DIR:PATH="$node_api_dir"
  -DORVELA_TYPESCRIPT_COMPILER:FILEPATH="$typescript_compiler")
backend=${ORVELA_AUDIO_BACKEND:-simulated}
case "$backend" in
  simulated) ;;
  pipewire) build_name+=-pipewire ;;
  *) echo "setup: ORVELA_AUDIO_BACKEND must be simulated or pipewire" >&2; exit 2 ;;
esac
cmake_args+=(-DORVELA_AUDIO_BACKEND="$backend" -DORVELA_WARNINGS_AS_ERRORS="${ORVELA_WARNINGS_AS_ERRORS:-OFF}")
case "${ORVELA_SANITIZE:-}" in
  "") ;;
  address) build_name+=-asan; cmake_args+=(-DORVELA_SANITIZE_ADDRESS=ON) ;;
  thread) build_name+=-tsan; cmake_args+=(-DORVELA_SANITIZE_THREAD=ON) ;;
  *) echo "setup: ORVELA_SANITIZE must be address or thread" >&2; exit 2 ;;
esac
build_dir="$root/$build_name"

cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build_dir" "${targets[@]}"
