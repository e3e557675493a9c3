// Hands out small non-negative indices, always the lowest free one, and takes
// them back for reuse, so that the indices in use stay dense.
//
// Threads: getIndex, takeIndex, freeIndex, isFree, clear and reset may be
// called from any thread; they exclude each other through one recursive
// mutex. print, getNextIndex, the comparisons and the copies take no lock and
// are for moments when no other thread changes the manager.
#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <vector>

class IndexManager
{
public:
    // The free indices begin <= i < end.
    struct Range
    {
        uint64_t begin = 0;
        uint64_t end = 0;

        bool empty() const { return begin >= end; }
        bool contains(int32_t index) const;
        bool operator==(const Range&) const = default;
    };

    IndexManager() = default;
    IndexManager(const IndexManager& other);
    IndexManager& operator=(const IndexManager& other);

    // True for every index at or above the next one never handed out.
    bool isFree(int32_t index);
    // The lowest free index, now in use.
    int32_t getIndex();
    // The preferred index when it is free, else the lowest free one; now in use.
    int32_t getIndex(int32_t preferred);
    // Marks the index as used; throws std::runtime_error "index N is already taken".
    void takeIndex(int32_t index);
    // Makes the index free again; throws std::runtime_error "index N is already free".
    void freeIndex(int32_t index);
    // Every index is free again.
    void clear();
    void reset() { clear(); }

    // The lowest index never handed out.
    int32_t getNextIndex() const { return next; }
    const std::vector<Range>& getFreeRanges() const { return ranges; }

    // The used and available indices and the free ranges, for diagnosis.
    void print(std::ostream& stream);

    bool operator==(const IndexManager& other) const;

private:
    std::vector<Range>::iterator findFreeRange(int32_t index);
    static bool isUsable(int32_t index);
    static void checkIndex(int32_t index);
    void insertFreedIndex(int32_t index);
    void compactRanges();

    int32_t next = 0;
    // The free indices below next, sorted by begin.
    std::vector<Range> ranges;
    std::recursive_mutex accessMutex;
};

// "[b]", "[b, b+1]", "[b .. e-1]" or "[]" for an empty range.
std::ostream& operator<<(std::ostream& stream, const IndexManager::Range& range);
