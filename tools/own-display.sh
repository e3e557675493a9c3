#!/usr/bin/env bash
# own-display.sh [Xvfb options...] -- <command...>: runs the command on a
# virtual display of its own (1280 x 1024 x 24 and the given options) and
# ends the display with it, passing on the command's exit status.
#
# The X server picks a free display number itself (-displayfd), so launchers
# started at the same moment, as CTest starts the client's test parts, never
# reach for the same number (xvfb-run -a only looks for a free one and can
# lose that race).
set -euo pipefail

server_options=()
while [[ $# -gt 0 && $1 != -- ]]; do
    server_options+=("$1")
    shift
done
if [[ $# -lt 2 ]]; then
    echo "usage: own-display.sh [Xvfb options...] -- <command...>" >&2
    exit 2
fi
shift

folder=$(mktemp -d "${TMPDIR:-/tmp}/own-display.XXXXXX")
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 "${server_options[@]}" \
    3>"$folder/number" 2>"$folder/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT

# The server writes the number once it takes connections.
for _ in $(seq 1 200); do
    [[ -s $folder/number ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "own-display.sh: Xvfb did not start:" >&2
        cat "$folder/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -s $folder/number ]]; then
    echo "own-display.sh: Xvfb gave no display number within 20 seconds" >&2
    exit 1
fi

status=0
DISPLAY=":$(head -n 1 "$folder/number")" "$@" || status=$?
exit "$status"
