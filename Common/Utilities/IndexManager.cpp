/*
 * Tracks which indices are in use with one counter and a sorted list of gaps: everything from next
 * upward is free, and below it just what lies in a range. Taking an index shrinks or splits a
 * range or raises next; freeing one grows a range or adds one. Both finish with compactRanges,
 * which restores the list's order-dependent rules. Public methods that call one another lock the
 * recursive mutex again on the same thread.
 */
#include "IndexManager.h"

#include "Format.h"
#include "TrackedMutex.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

bool IndexManager::Range::contains(int32_t index) const
{
    // A negative index widens to a huge unsigned one and lies in no range.
    const auto widened = uint64_t(int64_t(index));
    return begin <= widened && widened < end;
}

// A mutex cannot be copied, so the copy starts with its own, unlocked one.
IndexManager::IndexManager(const IndexManager& other) : next(other.next), ranges(other.ranges)
{
}

IndexManager& IndexManager::operator=(const IndexManager& other)
{
    next = other.next;
    ranges = other.ranges;
    return *this;
}

bool IndexManager::isFree(int32_t index)
{
    TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (index >= next)
        return true;
    // Negative indices get here, lie in no range and so count as not free.
    return findFreeRange(index) != ranges.end();
}

// The caller holds the lock; the iterator is good until ranges next changes.
std::vector<IndexManager::Range>::iterator IndexManager::findFreeRange(int32_t index)
{
    return std::find_if(ranges.begin(), ranges.end(), [index](const Range& range) { return range.contains(index); });
}

int32_t IndexManager::getIndex()
{
    TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ranges.empty())
    {
        // next must stay above every index handed out, so the largest int32_t is never given away.
        if (next == std::numeric_limits<int32_t>::max())
            throw std::runtime_error("no free index left");
        return next++;
    }
    // Freed indices lie below next, so the front range holds the lowest one. {2, 5} hands out 2
    // and becomes {3, 5}.
    Range& lowest = ranges.front();
    const auto index = int32_t(lowest.begin);
    ++lowest.begin;
    if (lowest.empty())
        ranges.erase(ranges.begin());
    return index;
}

int32_t IndexManager::getIndex(int32_t preferred)
{
    TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // The outer lock makes the check and the taking one step. An unusable preference, such as -1,
    // falls back to the lowest free index, where takeIndex would throw.
    if (isUsable(preferred) && isFree(preferred))
    {
        takeIndex(preferred);
        return preferred;
    }
    return getIndex();
}

void IndexManager::takeIndex(int32_t index)
{
    TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    checkIndex(index);

    const auto holder = findFreeRange(index);
    if (holder != ranges.end())
    {
        // Splits the range around the index: taking 4 from {2, 6} leaves {2, 4} and {5, 6}. Taking
        // an end leaves an empty piece for compactRanges. The holder is changed before the
        // insertion, which invalidates its iterator.
        const Range below{holder->begin, uint64_t(index)};
        holder->begin = uint64_t(index) + 1;
        ranges.insert(holder, below);
    }
    else if (index < next)
    {
        throw std::runtime_error(ut::format("index %i is already taken", index));
    }
    else
    {
        // The indices skipped over are free.
        ranges.push_back({uint64_t(next), uint64_t(index)});
        // With next at 3, taking 6 adds {3, 6} and moves next to 7. Taking 3 itself adds the empty
        // {3, 3}, which the compaction removes.
        next = index + 1;
    }
    compactRanges();
}

void IndexManager::freeIndex(int32_t index)
{
    TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    checkIndex(index);

    const auto alreadyFree = [index] { return std::runtime_error(ut::format("index %i is already free", index)); };
    // An index that was never handed out counts as already free.
    if (index >= next)
        throw alreadyFree();
    if (ranges.empty())
    {
        ranges.push_back({uint64_t(index), uint64_t(index) + 1});
    }
    else
    {
        if (findFreeRange(index) != ranges.end())
            throw alreadyFree();
        insertFreedIndex(index);
    }
    compactRanges();
}

void IndexManager::insertFreedIndex(int32_t index)
{
    const auto freed = uint64_t(index);

    // Grow the neighbours; between two free ranges both grow and overlap in
    // this index, which the compaction merges.
    bool extended = false;
    // Freeing 3 between {1, 3} and {4, 6} gives {1, 4} and {3, 6}, which compactRanges joins into
    // {1, 6}. The loop must not stop at the first neighbour, or the second would stay separate.
    for (Range& range : ranges)
    {
        if (range.begin == freed + 1)
        {
            range.begin = freed;
            extended = true;
        }
        else if (range.end == freed)
        {
            range.end = freed + 1;
            extended = true;
        }
    }
    if (extended)
        return;

    // Without a neighbour the index gets a range of its own, placed before the first higher one to
    // keep the list sorted.
    const auto place =
        std::find_if(ranges.begin(), ranges.end(), [freed](const Range& range) { return freed < range.begin; });
    ranges.insert(place, {freed, freed + 1});
}

void IndexManager::compactRanges()
{
    // Empty ranges must go: after taking 2 from {2, 6}, a leftover {2, 2} at the front would make
    // getIndex hand out 2 again.
    std::erase_if(ranges, [](const Range& range) { return range.empty(); });

    // Ranges that overlap in one index merge; ranges that merely touch stay apart.
    std::vector<Range> compacted;
    for (const Range& range : ranges)
    {
        if (!compacted.empty() && range.begin + 1 == compacted.back().end)
            compacted.back().end = range.end;
        else
            compacted.push_back(range);
    }
    ranges = std::move(compacted);
}

void IndexManager::clear()
{
    TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    next = 0;
    ranges.clear();
}

bool IndexManager::isUsable(int32_t index)
{
    // next must stay representable after index + 1.
    return index >= 0 && index < std::numeric_limits<int32_t>::max();
}

void IndexManager::checkIndex(int32_t index)
{
    if (!isUsable(index))
        throw std::invalid_argument(ut::format("index %i is out of range", index));
}

void IndexManager::print(std::ostream& stream)
{
    std::vector<int32_t> used;
    std::vector<int32_t> available;
    // With next at 5 and 1 and 2 freed, this prints used 0,3,4, available 1,2,5.. and the freed
    // range [1, 2].
    for (int32_t index = 0; index < next; ++index)
        (isFree(index) ? available : used).push_back(index);

    const auto writeJoined = [&stream](const std::vector<int32_t>& indices) {
        for (std::size_t i = 0; i < indices.size(); ++i)
            stream << (i > 0 ? "," : "") << indices[i];
    };

    stream << "used: ";
    writeJoined(used);
    stream << std::endl;

    stream << "available: ";
    writeJoined(available);
    stream << (available.empty() ? "" : ",") << next << ".." << std::endl;

    stream << "freed ranges: ";
    for (std::size_t i = 0; i < ranges.size(); ++i)
        stream << (i > 0 ? " " : "") << ranges[i];
    stream << std::endl;

    stream << std::endl;
}

bool IndexManager::operator==(const IndexManager& other) const
{
    return next == other.next && ranges == other.ranges;
}

std::ostream& operator<<(std::ostream& stream, const IndexManager::Range& range)
{
    // Tested first, because end - 1 would wrap around for an end of 0.
    if (range.empty())
        return stream << "[]";
    const uint64_t last = range.end - 1;
    if (last == range.begin)
        return stream << "[" << range.begin << "]";
    if (last == range.begin + 1)
        return stream << "[" << range.begin << ", " << last << "]";
    return stream << "[" << range.begin << " .. " << last << "]";
}
