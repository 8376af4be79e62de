#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through ctest: on the simulated Mac (build/), then the tests
# of the recorder on a real PipeWire server (build-pipewire/, `ctest -L pipewire`), inside a private
# session that scripts/pipewire-session.sh starts.
#
# Environment:
#   ORVELA_SANITIZE        "address" or "thread": both parts in sanitizer builds instead (see setup.sh)
#   ORVELA_TEST_BACKENDS   the parts to run, of "simulated pipewire" (the default)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

case "${ORVELA_SANITIZE:-}" in
  address) flavour=-asan ;;
  thread) flavour=-tsan ;;
  *) flavour= ;;
esac

for backend in ${ORVELA_TEST_BACKENDS:-simulated pipewire}; do
  case "$backend" in
    simulated)
      ORVELA_AUDIO_BACKEND=simulated "$root/scripts/setup.sh"
      (cd "$root/build$flavour" && ctest --output-on-failure --parallel "$(nproc)")
      ;;
    pipewire)
      # Only the PipeWire tests and what they run are built: the rest of that build is the same code the
      # simulated part has just tested.
      ORVELA_AUDIO_BACKEND=pipewire "$root/scripts/setup.sh" pipewire_tests
      (cd "$root/build-pipewire$flavour" &&
        "$root/scripts/pipewire-session.sh" ctest -L pipewire --output-on-failure --parallel "$(nproc)")
      ;;
    *)
      echo "test: ORVELA_TEST_BACKENDS takes simulated and pipewire, not $backend" >&2
      exit 2
      ;;
  esac
done
