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
# an earlier build/release configured otherwise is simply reconfigured.
#
# The first start waits for this build, made for a small machine's cores (a
# cold build on two took 1,617 CPU seconds with GCC and batches of eight, 742
# now): clang compiles this code at -O2 in a fifth less CPU time than GCC, and
# lld links it (cmake/Compiler.cmake); each folder's units are compiled as one
# batch, which parses the common headers and compiles the common templates
# once per folder (more than a third less CPU time than batches of eight).
# Precompiled headers no longer pay here: with one batch per folder they saved
# nothing measurable. ccache (cmake/Compiler.cmake) shares the objects with any
# other checkout's Release build.
release_options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DVANTREL_TESTS=OFF -DVANTREL_BENCHMARKS=OFF -DVANTREL_FUZZ=OFF -DVANTREL_SANITIZE=OFF
    -DVANTREL_UNITY_BUILD=ON -DVANTREL_UNITY_BATCH_SIZE=0 -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON)
# A build/release of another compiler (GCC's, made by an earlier run.sh)
# starts afresh: CMake would change the compiler itself by dropping its whole
# cache, the options above with it.
if [[ -f build/release/CMakeCache.txt ]] &&
    ! grep -qx 'CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/release/CMakeCache.txt; then
    rm -rf build/release/CMakeCache.txt build/release/CMakeFiles
fi
cmake -S . -B build/release -G Ninja "${release_options[@]}"
# One job per CPU this process may use (taskset and the like count): ninja's
# own default runs more jobs than that, which only take turns.
cmake --build build/release --parallel "$(nproc)" --target vantrel vantrel-assets
tools/assets/setup.sh build/release/vantrel-assets

# From the repository root, on a virtual display when there is no other.
exec tools/start-game.sh build/release/vantrel "$@"
