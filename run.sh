#!/usr/bin/env bash
# Installs what is missing, builds the Release build, makes the data folder's
# binary assets when they are missing or stale, and starts the game from the
# repository root, so that data/ resolves.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF
cmake --build build/release
tools/assets/setup.sh build/release/vantrel-assets
exec build/release/vantrel "$@"
