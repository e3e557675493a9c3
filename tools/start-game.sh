#!/usr/bin/env bash
# start-game.sh <game program> [game arguments...]: starts the game from the
# repository root, so that data/ resolves, as ./run.sh does after its build.
# The program's path is taken from the current folder.
#
# The game needs a display for its window. Without one (a plain terminal, a
# container) it runs on a virtual one, which shows nothing but lets it start.
# Nobody can see or close a message box there, and the game would wait for it
# for good (the driver warning at start-up is one): VANTREL_NO_DIALOGS=1 sends
# the boxes' texts to the game's log instead. On a real display they show.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: start-game.sh <game program> [game arguments...]" >&2
    exit 2
fi
program=$(realpath -- "$1")
shift
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the game under xvfb-run -a, with" \
        "VANTREL_NO_DIALOGS=1, so that its message boxes go to its log instead of waiting unseen."
    export VANTREL_NO_DIALOGS=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
