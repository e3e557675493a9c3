// Counters of the native objects the script layer creates for scripts.
//
// The counters are atomic: script states on worker threads register their
// objects concurrently with the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>

void countAllocation();
void registerAllocation(int64_t bytes);
void registerLuaAllocation(int64_t bytes);
void countDeallocation();
void registerDeallocation(int64_t bytes);

std::atomic<uint64_t>& getAllocationCount();

// The counters at one moment, for reports and tests.
struct MemoryStatistics
{
    uint64_t allocations = 0;
    uint64_t luaAllocations = 0;
    uint64_t deallocations = 0;
    uint64_t totalBytes = 0;
    int64_t currentBytes = 0;
    uint64_t maxBytes = 0;
};

MemoryStatistics getMemoryStatistics();

// Six lines: allocations, allocations in lua, deallocations, max, allocated, current.
void printMemoryStatistics(std::ostream& stream);
void printMemoryStatistics(std::ostream& stream, const MemoryStatistics& statistics);
