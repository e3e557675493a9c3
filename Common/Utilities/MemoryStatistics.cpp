/*
 * Keeps process-wide atomic counters of allocations and bytes and prints them. The Lua
 * registration runs through the general one, so its objects count in both, and each registration
 * passes the new byte balance on to the peak.
 */
#include "MemoryStatistics.h"

#include "NumberDisplay.h"

namespace
{

std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> luaAllocations{0};
std::atomic<uint64_t> deallocations{0};
std::atomic<uint64_t> totalBytes{0};
std::atomic<int64_t> currentBytes{0};
std::atomic<uint64_t> maxBytes{0};

void raiseMaximum(int64_t current)
{
    // A balance below zero would turn into a huge unsigned number and stay as the peak.
    if (current <= 0)
        return;
    uint64_t seen = maxBytes.load();
    // A failed exchange reloads seen, so the loop ends once this value is stored or the stored
    // peak is at least as large.
    while (uint64_t(current) > seen && !maxBytes.compare_exchange_weak(seen, uint64_t(current)))
    {
    }
}

} // namespace

void countAllocation()
{
    ++allocations;
}

void registerAllocation(int64_t bytes)
{
    totalBytes += uint64_t(bytes);
    // Takes the sum this very addition produced; a separate load could miss a peak that another
    // thread has already lowered.
    const int64_t current = currentBytes += bytes;
    ++allocations;
    raiseMaximum(current);
}

void registerLuaAllocation(int64_t bytes)
{
    registerAllocation(bytes);
    ++luaAllocations;
}

void countDeallocation()
{
    ++deallocations;
}

void registerDeallocation(int64_t bytes)
{
    ++deallocations;
    currentBytes -= bytes;
}

std::atomic<uint64_t>& getAllocationCount()
{
    return allocations;
}

MemoryStatistics getMemoryStatistics()
{
    return {allocations.load(), luaAllocations.load(), deallocations.load(),
            totalBytes.load(),  currentBytes.load(),   maxBytes.load()};
}

void printMemoryStatistics(std::ostream& stream)
{
    printMemoryStatistics(stream, getMemoryStatistics());
}

void printMemoryStatistics(std::ostream& stream, const MemoryStatistics& statistics)
{
    stream << "allocations: " << statistics.allocations << std::endl;
    stream << "allocations in lua: " << statistics.luaAllocations << std::endl;
    stream << "deallocations: " << statistics.deallocations << std::endl;
    stream << "max: " << toSIString(double(statistics.maxBytes), "B") << std::endl;
    stream << "allocated: " << toSIString(double(statistics.totalBytes), "B") << std::endl;
    stream << "current: " << toSIString(double(statistics.currentBytes), "B") << std::endl;
}
