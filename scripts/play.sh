#!/usr/bin/env bash
# Builds the release preset and plays Ostrel in a window against local servers: the
# REST server and the room service start on free loopback ports (their data in the
# XDG data folder), the game is pointed at them, and both stop when the game quits.
# Options are passed to the game (see `ostrel --help`). However the game ends (quit,
# crash, its window or display gone), both servers stop; a SIGTERM, SIGINT or SIGHUP to
# this script is passed to the game, which quits in order. OSTREL_PLAY_BUILD_DIR=<dir>
# plays that build folder as it is, without the set-up and the release build.
#
# A second person on the same machine runs `scripts/play.sh --second-player` while the
# first game is open: it joins the first game's servers with an account and data folder
# of its own, so the two can meet in an online match.
set -euo pipefail
cd "$(dirname "$0")/.."
servers_file="${XDG_RUNTIME_DIR:-/tmp}/ostrel-play-$(id -u).env"
second_player=false
if [ "${1:-}" = "--second-player" ]; then
  second_player=true
  shift
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display (\$DISPLAY and \$WAYLAND_DISPLAY are empty); try: xvfb-run -a scripts/play.sh" >&2
  exit 2
fi
if [ -n "${OSTREL_PLAY_BUILD_DIR:-}" ]; then
  bin=$OSTREL_PLAY_BUILD_DIR
else
  scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)"
  bin=build/release
fi
game=$bin/app/ostrel

if $second_player; then
  if [ ! -s "$servers_file" ]; then
    echo "play: no first game is running; start one with scripts/play.sh" >&2
    exit 2
  fi
  # shellcheck source=/dev/null
  . "$servers_file"
  export OSTREL_REST_BASE_URL OSTREL_STORAGE_BASE_URL OSTREL_ROOM_HOST OSTREL_ROOM_PORT
  export OSTREL_DATA_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/ostrel-second-player"
  export OSTREL_STATE_DIR="${XDG_STATE_HOME:-$HOME/.local/state}/ostrel-second-player"
  echo "play: second player on REST server ${OSTREL_STORAGE_BASE_URL}, room service $OSTREL_ROOM_HOST:$OSTREL_ROOM_PORT" >&2
  exec "$game" "$@"
fi

run_dir=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$run_dir"
  rm -f "$servers_file"
}
game_pid=
# Before the game runs, a signal ends the script; then it is the game's to answer.
forward() {
  if [ -z "$game_pid" ]; then exit 130; fi
  kill -TERM "$game_pid" 2>/dev/null || true
}
trap stop EXIT
trap forward INT TERM HUP

# The first line a server prints is where it listens.
first_line() {
  for _ in $(seq 100); do
    if [ -s "$1" ] && line=$(head -n 1 "$1") && [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    sleep 0.1
  done
  echo "play: a local server did not start; see $1" >&2
  return 1
}

# The game and the local server share the api key: the game's configured one, else the
# per-install key file the game makes on first use.
if [ -n "${OSTREL_REST_API_KEY:-}" ]; then
  export OSTREL_API_KEY="$OSTREL_REST_API_KEY"
  key_option=()
else
  "$game" --version >/dev/null
  key_option=(--api-key-file "${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/local-api-key")
fi
"$bin/server/ostrel-server" --port 0 "${key_option[@]}" >"$run_dir/rest.out" 2>"$run_dir/rest.err" &
pids+=($!)
"$bin/platform/room/ostrel-room-server" --port 0 >"$run_dir/room.out" 2>"$run_dir/room.err" &
pids+=($!)
rest=$(first_line "$run_dir/rest.out")
room=$(first_line "$run_dir/room.out")

export OSTREL_REST_BASE_URL="$rest/v1/"
export OSTREL_STORAGE_BASE_URL="$rest"
export OSTREL_ROOM_HOST="${room%:*}"
export OSTREL_ROOM_PORT="${room##*:}"
printf 'OSTREL_REST_BASE_URL=%q\nOSTREL_STORAGE_BASE_URL=%q\nOSTREL_ROOM_HOST=%q\nOSTREL_ROOM_PORT=%q\n' \
  "$OSTREL_REST_BASE_URL" "$OSTREL_STORAGE_BASE_URL" "$OSTREL_ROOM_HOST" "$OSTREL_ROOM_PORT" >"$servers_file"
echo "play: REST server $rest, room service $room" >&2
# In the background, so that a signal reaches the trap at once rather than after the game.
"$game" "$@" &
game_pid=$!
status=0
while :; do
  wait "$game_pid" && status=0 || status=$?
  kill -0 "$game_pid" 2>/dev/null || break
done
exit "$status"
