// Runs body(0) to body(count - 1) on as many threads as this process may use
// (its CPU affinity, so a run under taskset keeps to its cores). The bodies
// must be independent: each asset is made from its own name and seeds, so the
// files come out the same in any order. The first exception a body throws is
// rethrown here once all threads have stopped; bodies not yet begun are skipped.
#pragma once

#include <cstddef>
#include <functional>

void parallelFor(size_t count, const std::function<void(size_t)>& body);
