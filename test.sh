#!/usr/bin/env bash
# Installs what is missing, builds the test build (sanitizers, warnings as
# errors) and runs every test, then each fuzz target for a bounded number of
# inputs, then each benchmark once, briefly.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

# Tests that need a window or sound run against a virtual display and silent drivers.
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null VANTREL_NO_DIALOGS=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DVANTREL_TESTS=ON -DVANTREL_SANITIZE=address
cmake --build build/test

# The data folder's binary assets, made only when missing or stale; the asset
# test among the unit tests below checks them.
tools/assets/setup.sh build/test/vantrel-assets

# Threaded code runs once more under ThreadSanitizer, in a build of its own that
# compiles only the program of threaded tests (see vantrel_threaded_tests in
# CMakeLists.txt). Death tests end processes on purpose and stay in the build above.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DVANTREL_TESTS=ON -DVANTREL_SANITIZE=thread -DVANTREL_BENCHMARKS=OFF
cmake --build build/tsan --target ThreadedTests
TSAN_OPTIONS="halt_on_error=1" build/tsan/ThreadedTests --gtest_brief=1 --gtest_filter="-*DeathTest*"

# Fuzz targets: a clang build with libFuzzer, each run for a bounded number of
# inputs from its seed corpus.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON -DVANTREL_BENCHMARKS=OFF
cmake --build build/fuzz --target fuzzers
ctest --test-dir build/fuzz -L fuzz --output-on-failure --timeout 600

# Benchmarks only have to keep working here; they are measured in a Release build.
for benchmark in build/test/bench/*Bench; do
    [[ -x "$benchmark" ]] || continue
    "$benchmark" --benchmark_min_time=0.001 >/dev/null
done
echo "benchmarks ran"

# The unit tests come last, so that their summary closes the output.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 600
