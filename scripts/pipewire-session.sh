#!/usr/bin/env bash
# Runs a command inside a private, headless PipeWire session and exits with the command's status.
#
#   scripts/pipewire-session.sh CMD [ARGS...]
#
# The session has a runtime folder of its own (XDG_RUNTIME_DIR, mode 700, removed afterwards) and a session
# bus of its own (dbus-run-session), so it never meets a desktop's server or another session's. In it run
# `pipewire` and `wireplumber`, with a null sink (stereo speakers) and a virtual microphone (mono) as the
# defaults. CMD gets, on top of the environment:
#
#   ORVELA_TEST_SPEAKERS        the speakers' node.name
#   ORVELA_TEST_MICROPHONE      the microphone's node.name
#   ORVELA_TEST_PIPEWIRE_PID    the session's pipewire process, for tests that take the server away
#
# However CMD ends, the session's servers are stopped. When the session cannot start, their logs are printed
# on standard error and the status is 1. Works as root and as any other user.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

speakers=orvela-test-speakers
microphone=orvela-test-microphone
# How long each step of the start may take: generous, for a loaded machine.
start_seconds=20

# The outside: a fresh runtime folder, and a session bus that ends with the inside.
if [ "${ORVELA_PIPEWIRE_SESSION_INSIDE:-}" != "$$" ]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/orvela-pipewire.XXXXXX")
  chmod 700 "$runtime"
  trap 'rm -rf "$runtime"' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  status=0
  # The inside recognises itself by its own pid, which `exec` keeps: a nested session starts afresh. The
  # bus daemon's complaints (it may not raise its file limit) go to its log; the inside gets our stderr back.
  XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash -c \
    'ORVELA_PIPEWIRE_SESSION_INSIDE=$$ exec "$0" "$@" 2>&3 3>&-' "${BASH_SOURCE[0]}" "$@" \
    3>&2 2>"$runtime/dbus.log" || status=$?
  exit "$status"
fi
unset ORVELA_PIPEWIRE_SESSION_INSIDE
# The session's own server, whatever the caller's environment names.
unset PIPEWIRE_REMOTE

logs=("$XDG_RUNTIME_DIR/dbus.log" "$XDG_RUNTIME_DIR/pipewire.log" "$XDG_RUNTIME_DIR/wireplumber.log")
server_pids=()

stop_servers() {
  # The session manager first, so that it does not see its server go away.
  local pid
  for ((i = ${#server_pids[@]} - 1; i >= 0; i--)); do
    pid=${server_pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_servers EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail_to_start() {
  echo "pipewire-session: $1" >&2
  for log in "${logs[@]}"; do
    [ -f "$log" ] || continue
    echo "--- $(basename "$log")" >&2
    cat "$log" >&2
  done
  exit 1
}

# start_server LOG PROGRAM: in the background, ended by the system if this script dies without its trap
# (a SIGKILL from a test runner's time limit), so that no server outlives its session.
start_server() {
  local log=$1
  shift
  setpriv --pdeathsig TERM -- "$@" >"$log" 2>&1 &
  server_pids+=($!)
}

# wait_for WHAT CHECK...: runs CHECK until it succeeds, for at most start_seconds; fails the start naming WHAT.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + start_seconds))
  until "$@"; do
    for pid in "${server_pids[@]}"; do
      kill -0 "$pid" 2>/dev/null || fail_to_start "a server ended while waiting for $what"
    done
    [ "$SECONDS" -lt "$deadline" ] || fail_to_start "no $what after $start_seconds s"
    sleep 0.05
  done
}

has_default_metadata() {
  pw-metadata -n default 2>/dev/null | grep -q '^Found "default" metadata'
}

# is_default KEY NAME: the session manager has made the node NAME the default under KEY.
is_default() {
  pw-metadata -n default 0 "$1" 2>/dev/null | grep -qF "value:'{\"name\":\"$2\"}'"
}

# create_node NAME DESCRIPTION CLASS POSITIONS: a node that stays after pw-cli leaves.
create_node() {
  pw-cli create-node adapter "{ factory.name=support.null-audio-sink node.name=$1 node.description=\"$2\"
    media.class=$3 object.linger=true audio.position=[$4] }" >/dev/null ||
    fail_to_start "could not create the node $1"
}

start_server "${logs[1]}" pipewire
wait_for "server socket" test -S "$XDG_RUNTIME_DIR/pipewire-0"
# No Bluetooth: its monitor wants systemd-logind, which a bare root or a container lacks, and without which
# the session manager ends.
config="$XDG_RUNTIME_DIR/session-manager-config"
mkdir -p "$config/wireplumber/bluetooth.lua.d"
echo 'bluez_monitor.enabled = false' >"$config/wireplumber/bluetooth.lua.d/60-no-bluetooth.lua"
start_server "${logs[2]}" env XDG_CONFIG_HOME="$config" wireplumber
wait_for "\"default\" metadata from the session manager" has_default_metadata

create_node "$speakers" "Test speakers" Audio/Sink "FL FR"
create_node "$microphone" "Test microphone" Audio/Source/Virtual MONO
wait_for "default sink $speakers" is_default default.audio.sink "$speakers"
wait_for "default source $microphone" is_default default.audio.source "$microphone"

export ORVELA_TEST_SPEAKERS=$speakers ORVELA_TEST_MICROPHONE=$microphone
export ORVELA_TEST_PIPEWIRE_PID=${server_pids[0]}
status=0
"$@" || status=$?
exit "$status"
