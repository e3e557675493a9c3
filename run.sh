#!/usr/bin/env bash
# Installs what is missing, builds the game and the asset generator in the
# Release build (nothing else), makes the data folder's binary assets when
# they are missing or stale, and starts the game (tools/start-game.sh): from
# the repository root, so that data/ resolves; on a virtual display when there
# is no other.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

# The player needs no tests, benchmarks or fuzz targets: every option is given
# here, so that a changed default cannot bring them back into this build, and
# an earlier build/release configured otherwise is simply reconfigured. Each
# folder's units are compiled in batches, as in test.sh's builds, which more
# than halves a first build; ccache (cmake/Compiler.cmake) shares the objects
# with any other checkout's Release build. Precompiled headers cost more than
# they save here: a batch parses the common headers once anyway, and every
# subsystem compiled its own precompiled header of over 100 MB, loaded again by
# each batch.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTREL_TESTS=OFF -DVANTREL_BENCHMARKS=OFF -DVANTREL_FUZZ=OFF -DVANTREL_SANITIZE=OFF \
    -DVANTREL_UNITY_BUILD=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
cmake --build build/release --target vantrel vantrel-assets
tools/assets/setup.sh build/release/vantrel-assets

# From the repository root, on a virtual display when there is no other.
exec tools/start-game.sh build/release/vantrel "$@"
