#!/usr/bin/env bash
# Runs a command on an X server of its own. The server picks a free display
# number itself and reports it once it accepts connections (-displayfd), so
# tests started side by side never race for a number.
set -u
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number_file"' EXIT
for _ in $(seq 600); do
  [ -s "$number_file" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own_display: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$number_file" ]; then
  echo "own_display: Xvfb reported no display" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$number_file")" "$@"
