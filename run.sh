#!/usr/bin/env bash
# Installs what is missing, builds the Release build and starts the game
# from the repository root, so that data/ resolves.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF
cmake --build build/release
exec build/release/vantrel "$@"
