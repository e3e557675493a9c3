// Workload sizes that shrink when ./test.sh runs the benchmarks
// (VANTREL_BENCH_SMOKE set): there each benchmark runs once, briefly and
// under the sanitizers, only to show that it still works, and the set-up of
// the largest fixtures took most of that run. Measurements leave it unset
// and get the sizes their goals were set for.
#pragma once

#include <cstdlib>

inline bool isBenchSmokeRun()
{
    return std::getenv("VANTREL_BENCH_SMOKE") != nullptr;
}

// The measured size, or the smoke run's.
inline int benchWorkload(int measured, int smoke)
{
    return isBenchSmokeRun() ? smoke : measured;
}
