#!/usr/bin/env bash
# Installs what is missing, builds the test build (sanitizers, warnings as
# errors) and runs every test, then each fuzz target for a bounded number of
# inputs, then each benchmark once, briefly. It ends with one line per phase:
# wall seconds, CPU seconds and ccache's hits (tools/phases.sh).
#
# VANTREL_JOBS sets the number of parallel jobs; it defaults to the CPUs this
# process may use, so a run under taskset keeps to its cores.
set -euo pipefail
cd "$(dirname "$0")"

source tools/phases.sh
trap phase_summary EXIT
jobs=${VANTREL_JOBS:-$(nproc)}

phase "package check" tools/install-deps.sh

# Tests that need a window or sound run against a virtual display and silent drivers.
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null VANTREL_NO_DIALOGS=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# ccache (cmake/Compiler.cmake) shares objects between checkouts of the same
# code (objects of the precompiled-header units only within one checkout, see
# README), and must hold both builds at once; a larger limit (or none, 0) set
# by the user stays.
raise_ccache_limit() {
    local wanted=$1 current
    command -v ccache >/dev/null || return 0
    current=$(numfmt --from=si "$(ccache --get-config max_size)")
    if ((current != 0 && current < $(numfmt --from=si "$wanted"))); then
        ccache --max-size="$wanted" >/dev/null
    fi
}
raise_ccache_limit 8G

# Line tables are enough for sanitizer reports with file and line, and cost
# far less to compile and link than full debug information. The
# ThreadSanitizer build's tests run for seconds, so it compiles without
# optimisation: its units take about 30 % less CPU time so, and
# ThreadSanitizer sees every memory access the code makes, none fewer.
sanitizer_flags="-O1 -g1"
thread_sanitizer_flags="-O0 -g1"

# Both builds below are clang's, linked by lld (cmake/Compiler.cmake): clang
# compiles this code in about two thirds of GCC's time, and its libFuzzer lets
# the fuzz targets join the test build (the Release build of run.sh is
# clang's too).
compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

# Both builds compile batches of units as one (unity build, see
# vantrel_unity_batches in cmake/Subsystems.cmake): the subsystems' units and
# the test programs' units alike. Each batch parses the shared headers
# (GoogleTest, Boost, the standard library) and instantiates the shared
# templates once, which more than halves the CPU time of a cold build. The
# subsystems' folders come in one batch each (VANTREL_UNITY_BATCH_SIZE=0), as in
# the Release build: in batches of eight the same inline functions and
# templates were compiled again in every batch, and Components, Game and Plans
# took 453 CPU seconds instead of 290. It also makes both builds meet every
# clash of file-local names within a folder. Warnings
# stay errors in the test build, and every test still runs under
# AddressSanitizer and UndefinedBehaviorSanitizer; what no batched build
# checks is that a unit compiles without the units batched before it: the
# phase "units alone" below does, for what the newest changes may have broken.
#
# The fuzz targets are built here too, under the same sanitizers, with the
# fuzzer's coverage feedback in the game-logic subsystems they reach
# (VANTREL_FUZZ): a build of their own compiled those subsystems a second time.
test_build() {
    cmake -S . -B build/test -G Ninja "${compilers[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="$sanitizer_flags" -DVANTREL_TESTS=ON -DVANTREL_SANITIZE=address \
        -DVANTREL_FUZZ=ON -DVANTREL_UNITY_BUILD=ON -DVANTREL_UNITY_BATCH_SIZE=0
    cmake --build build/test --parallel "$jobs"
}
phase "test build" test_build

# A batch hides a unit's forgotten include when an earlier unit of its folder
# made it, and a constant that only the unit defines but nothing uses (the
# warning comes only from a batch's own text). What the newest changes may
# have broken so is compiled alone, syntax only, without precompiled headers
# (tools/compile-alone.sh): the headers and units they changed, and those
# that reach a header which lost an include or a forward declaration but no
# longer reach what it lost, change by change back along the first-parent
# line, at most 100 of them (about a tenth of this script's CPU seconds). It
# says how far back that reached and what it left; where the history cannot
# tell (a source archive, a shallow clone) it checks an even share of all
# units and headers instead. Without arguments it checks every unit, for a
# developer to run, at more CPU seconds than this whole script.
phase "units alone" tools/compile-alone.sh --changes 100

# The data folder's binary assets, made only when missing or stale; the asset
# test among the unit tests below checks them.
phase "asset set-up" tools/assets/setup.sh build/test/vantrel-assets

# Threaded code runs once more under ThreadSanitizer, in a build of its own that
# compiles only the program of threaded tests and the subsystems it links (see
# vantrel_threaded_tests in CMakeLists.txt). Death tests end processes on
# purpose and stay in the build above.
tsan_build() {
    cmake -S . -B build/tsan -G Ninja "${compilers[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="$thread_sanitizer_flags" -DVANTREL_TESTS=ON -DVANTREL_SANITIZE=thread \
        -DVANTREL_BENCHMARKS=OFF -DVANTREL_UNITY_BUILD=ON -DVANTREL_UNITY_BATCH_SIZE=0
    cmake --build build/tsan --parallel "$jobs" --target ThreadedTests
}
phase "ThreadSanitizer build" tsan_build

# The test and benchmark programs below run as if the player's data folder
# were one of this script's own, planted with what a player keeps there: a
# client.ini of an older version with the player's own values, a
# settings.ini, a ship (tools/player-folder.sh). Each program works in a data
# folder of its own (cmake/OwnDataFolder.cpp); a phase after which the
# planted folder is not as it was fails, naming what changed. The builds
# keep their environment, and ccache its cache.
source tools/player-folder.sh
player_data=$PWD/build/player-data
player_listing=$PWD/build/player-data.listing
plant_player_folder "$player_data"
player_folder_listing "$player_data" >"$player_listing"

# with_player_folder <command...>: the command runs with the planted folder
# as the player's; then the folder must be as it was.
with_player_folder() {
    XDG_DATA_HOME=$player_data "$@"
    player_folder_unchanged "$player_data" "$player_listing"
}

TSAN_OPTIONS="halt_on_error=1" phase "threaded tests" with_player_folder \
    build/tsan/ThreadedTests --gtest_brief=1 --gtest_filter="-*DeathTest*"

# Each fuzz target (built with the tests) runs for a bounded number of inputs
# from its seed corpus.
phase "fuzz runs" with_player_folder ctest --test-dir build/test -L fuzz --output-on-failure --timeout 600 -j"$jobs"

# Benchmarks only have to keep working here; they are measured in a Release
# build. Their set-up dominates such short runs, so they run side by side,
# under one virtual display for those that open a GL window (RenderingBench),
# and their largest fixtures shrink (bench/SmokeRun.h). Each program's table
# goes to <program>.out beside it. One ratio is printed: how the cost of
# loading a file grows with its folder (bench/ShipFolderLoadBench.h), whose
# sizes stay in a smoke run; a growth with the folder's size shows even
# here, under the sanitizers.
run_benchmarks() {
    find build/test/bench -maxdepth 1 -name '*Bench' -type f -executable -print0 |
        VANTREL_BENCH_SMOKE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
            xargs -0 -r -P "$jobs" -I{} sh -c '"$1" --benchmark_min_time=0.001 >"$1.out"' sh {}
    echo "benchmarks ran"
    grep -F "loadShipFolder/4000/min_time:0.500 / loadShipFolder/100/min_time:0.500" build/test/bench/PlansBench.out || {
        echo "PlansBench printed no ratio of loadShipFolder" >&2
        return 1
    }
}
phase "benchmarks" with_player_folder run_benchmarks

# The unit tests come last, so that their summary closes the output (before
# the phase table).
phase "unit tests" with_player_folder xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build/test -LE fuzz --output-on-failure -j"$jobs" --timeout 600
