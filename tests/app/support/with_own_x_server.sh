#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb, 1280 x 1024 x 24) and stops the server after
# it. The server picks a free display number itself (-displayfd), so any number of these can start
# at the same time. Exits with the command's status.
set -u
dir=$(mktemp -d)
server=
stop() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM INT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
# The server writes the display number and a newline once it accepts connections.
for _ in $(seq 400); do
  [ "$(wc -l <"$dir/display")" -ge 1 ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$dir/log" >&2
    echo "with_own_x_server: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ "$(wc -l <"$dir/display")" -lt 1 ]; then
  echo "with_own_x_server: Xvfb gave no display within 20 s" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
"$@"
