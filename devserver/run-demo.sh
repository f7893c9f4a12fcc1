#!/usr/bin/env bash
# Starts the stand-in servers with the demo data, waits until they answer, then runs the app
# against them (the packaged .env.prod points at 127.0.0.1:7003 and :7001). Pairing approves
# itself after 3 seconds. Quitting the app stops the stand-in.
#   devserver/run-demo.sh [BUILD_DIR] [extra tournel-devserver flags...]
set -euo pipefail
BUILD="${1:-build/dev}"
shift || true
SERVER="$BUILD/devserver/tournel-devserver"
APP="$BUILD/src/app/tournel"

fifo="$(mktemp -u)"
mkfifo "$fifo"
"$SERVER" --seed demo --auto-approve 3 --watch-pid $$ "$@" >"$fifo" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$fifo"' EXIT

# The first line says where it listens; anything else means it did not start.
if ! read -r -t 30 ready <"$fifo"; then
  echo "run-demo: the stand-in did not start" >&2
  exit 1
fi
echo "$ready"
"$APP"
