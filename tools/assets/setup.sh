#!/usr/bin/env bash
# Makes the binary assets of the data folder (tools/assets/manifest.txt) with
# the built generator, but only when a file is missing or older than the
# generator or the manifest, so that a repeated set-up costs one check.
# Before generating it installs the pinned icon package from npm into
# tools/assets/npm (ignored by git), without running any of its scripts.
#
# Usage: tools/assets/setup.sh GENERATOR   (the built vantrel-assets program)
set -euo pipefail

generator=$(realpath "$1")
cd "$(dirname "$0")/../.."

# The icon set of the collection, pinned: a new version may move or redraw icons.
icon_package=@iconify-json/game-icons
icon_version=1.2.4
icon_prefix=tools/assets/npm

if "$generator" --check; then
    echo "assets are up to date"
    exit 0
fi

installed=""
manifest=$icon_prefix/node_modules/$icon_package/package.json
if [[ -f $manifest ]]; then
    installed=$(sed -n 's/^[[:space:]]*"version":[[:space:]]*"\([^"]*\)".*/\1/p' "$manifest")
fi
if [[ $installed != "$icon_version" ]]; then
    mkdir -p "$icon_prefix"
    npm install --prefix "$icon_prefix" --no-save --no-audit --no-fund --ignore-scripts --loglevel=error \
        "$icon_package@$icon_version"
fi

"$generator"
