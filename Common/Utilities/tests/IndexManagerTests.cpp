/*
 * The tests pin down an index allocator whose state shows in two places: a next index, from which
 * on everything is free, and a sorted list of half-open free ranges below it. They drive getIndex,
 * takeIndex and freeIndex in short sequences and compare the ranges or the next value after each
 * step. Refused calls, copies and the printed form are checked against the same state. The last
 * test runs getIndex and freeIndex from several threads at once.
 */
#include "Utilities/IndexManager.h"

#include <algorithm>
#include <barrier>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using Ranges = std::vector<IndexManager::Range>;

// A manager that has handed out 0 to count - 1.
void handOut(IndexManager& manager, int count)
{
    for (int i = 0; i < count; ++i)
        manager.getIndex();
}

auto throwsRuntimeError(const std::string& message)
{
    // The matcher calls what it is given, so callers wrap the statement in a lambda. The
    // exception's text must equal the message in full, not just contain it.
    return testing::ThrowsMessage<std::runtime_error>(message);
}

std::string printed(IndexManager& manager)
{
    std::ostringstream stream;
    manager.print(stream);
    return stream.str();
}

} // namespace

TEST(IndexManager, HandsOutTheLowestFreeIndex)
{
    IndexManager manager;
    EXPECT_EQ(manager.getIndex(), 0);
    EXPECT_EQ(manager.getIndex(), 1);
    EXPECT_FALSE(manager.isFree(0));
    EXPECT_TRUE(manager.isFree(2));
    EXPECT_TRUE(manager.isFree(1000));
    // A negative index is never free, though nobody has taken it.
    EXPECT_FALSE(manager.isFree(-1));

    // Indices 0 and 1 are out already, so this hands out 2 and 3. The freed 1 then comes back
    // before the untouched 4.
    handOut(manager, 2);
    manager.freeIndex(1);
    EXPECT_EQ(manager.getIndex(), 1);
    EXPECT_EQ(manager.getIndex(), 4);
}

TEST(IndexManager, FreedNeighboursJoinOneRange)
{
    IndexManager manager;
    handOut(manager, 4);
    manager.freeIndex(1);
    manager.freeIndex(2);
    // Ranges exclude their end: {1, 3} stands for 1 and 2.
    EXPECT_EQ(manager.getFreeRanges(), (Ranges{{1, 3}}));

    IndexManager gaps;
    handOut(gaps, 6);
    gaps.freeIndex(2);
    gaps.freeIndex(4);
    EXPECT_EQ(gaps.getFreeRanges(), (Ranges{{2, 3}, {4, 5}}));
    // Index 3 fills the gap between {2, 3} and {4, 5}, so both neighbours and the new index become
    // one range.
    gaps.freeIndex(3);
    EXPECT_EQ(gaps.getFreeRanges(), (Ranges{{2, 5}}));

    // Freed out of order, each lands at its sorted place.
    IndexManager unordered;
    handOut(unordered, 10);
    for (int index : {5, 1, 8, 3})
        unordered.freeIndex(index);
    EXPECT_EQ(unordered.getFreeRanges(), (Ranges{{1, 2}, {3, 4}, {5, 6}, {8, 9}}));
}

TEST(IndexManager, TakingAnIndexSplitsOrSkipsAhead)
{
    IndexManager manager;
    // Taking 10 from a fresh manager leaves the skipped 0 to 9 as a free range and moves the next
    // index to 11.
    manager.takeIndex(10);
    EXPECT_EQ(manager.getFreeRanges(), (Ranges{{0, 10}}));
    EXPECT_EQ(manager.getNextIndex(), 11);
    EXPECT_EQ(manager.getIndex(), 0);

    // With 0 handed out the range is {1, 10}; taking 5 from its middle leaves {1, 5} and {6, 10}.
    manager.takeIndex(5);
    EXPECT_EQ(manager.getFreeRanges(), (Ranges{{1, 5}, {6, 10}}));

    // 11 is the next index itself, so nothing is skipped and no range is added.
    manager.takeIndex(11);
    EXPECT_EQ(manager.getFreeRanges(), (Ranges{{1, 5}, {6, 10}}));
    EXPECT_EQ(manager.getNextIndex(), 12);

    // Skipping ahead again leaves two free ranges that touch, unmerged.
    manager.freeIndex(11);
    // The next index is 12, so 12 and 13 are skipped and appended as {12, 14}, right behind the
    // {11, 12} of the index just freed.
    manager.takeIndex(14);
    EXPECT_EQ(manager.getFreeRanges(), (Ranges{{1, 5}, {6, 10}, {11, 12}, {12, 14}}));
    EXPECT_TRUE(manager.isFree(12));
}

TEST(IndexManager, APreferredIndexIsTakenOnlyWhenFree)
{
    IndexManager manager;
    // Taking 3 leaves 0 to 2 free. The second request for 3 falls back to the lowest free index,
    // 0, and -4 does the same and gets 1. After that nothing below is free, so the last call
    // continues at 4.
    EXPECT_EQ(manager.getIndex(3), 3);
    EXPECT_EQ(manager.getIndex(3), 0);
    EXPECT_EQ(manager.getIndex(2), 2);
    EXPECT_EQ(manager.getIndex(-4), 1);
    EXPECT_EQ(manager.getIndex(), 4);
}

TEST(IndexManager, RefusesToTakeAUsedOrFreeAFreeIndex)
{
    IndexManager manager;
    handOut(manager, 3);
    manager.freeIndex(1);
    // Kept to show that a refused call leaves the state unchanged.
    const IndexManager before = manager;

    // 3 was never handed out and counts as free just like 1, which was given back.
    EXPECT_THAT([&] { manager.freeIndex(3); }, throwsRuntimeError("index 3 is already free"));
    EXPECT_THAT([&] { manager.freeIndex(1); }, throwsRuntimeError("index 1 is already free"));
    EXPECT_THAT([&] { manager.takeIndex(2); }, throwsRuntimeError("index 2 is already taken"));
    EXPECT_TRUE(manager == before);

    IndexManager empty;
    EXPECT_THAT([&] { empty.freeIndex(0); }, throwsRuntimeError("index 0 is already free"));
    EXPECT_THROW(empty.freeIndex(-1), std::invalid_argument);
    EXPECT_THROW(empty.takeIndex(-1), std::invalid_argument);
    // The largest value is refused as well: the next index after it would not fit into int32_t.
    EXPECT_THROW(empty.takeIndex(std::numeric_limits<int32_t>::max()), std::invalid_argument);
}

TEST(IndexManager, ClearCopyAndCompare)
{
    IndexManager manager;
    handOut(manager, 3);
    manager.freeIndex(1);

    IndexManager copy(manager);
    EXPECT_TRUE(copy == manager);
    // The copy takes the free 1 while the original keeps it free, so the two share no state.
    copy.getIndex();
    EXPECT_FALSE(copy == manager);
    copy = manager;
    EXPECT_TRUE(copy == manager);

    manager.clear();
    EXPECT_EQ(manager.getNextIndex(), 0);
    EXPECT_TRUE(manager.getFreeRanges().empty());
    EXPECT_EQ(manager.getIndex(), 0);
    copy.reset();
    EXPECT_EQ(copy.getIndex(), 0);
}

TEST(IndexManager, PrintsUsedAvailableAndFreedIndices)
{
    IndexManager manager;
    handOut(manager, 4);
    manager.freeIndex(1);
    // The list of available indices ends with the next index and two dots, since all from there on
    // are free.
    EXPECT_EQ(printed(manager), "used: 0,2,3\navailable: 1,4..\nfreed ranges: [1]\n\n");

    IndexManager ranges;
    handOut(ranges, 12);
    for (int index : {1, 2, 4, 5, 6, 7})
        ranges.freeIndex(index);
    // The printed ranges include their last index: {1, 3} prints as [1, 2], and the longer {4, 8}
    // as [4 .. 7].
    EXPECT_EQ(printed(ranges), "used: 0,3,8,9,10,11\navailable: 1,2,4,5,6,7,12..\nfreed ranges: [1, 2] [4 .. 7]\n\n");

    IndexManager empty;
    EXPECT_EQ(printed(empty), "used: \navailable: 0..\nfreed ranges: \n\n");

    std::ostringstream emptyRange;
    emptyRange << IndexManager::Range{3, 3};
    EXPECT_EQ(emptyRange.str(), "[]");
}

// Threads that take and give back indices at once never get the same index twice.
TEST(IndexManager, HandsOutUniqueIndicesAcrossThreads)
{
    constexpr int threadCount = 4;
    constexpr int rounds = 300;
    IndexManager manager;
    // Each thread appends only to its own vector, so these need no lock; they are read after the
    // join.
    std::vector<std::vector<int32_t>> kept(threadCount);
    // Holds every thread until all four are running, so that their loops overlap.
    std::barrier start(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < rounds; ++i)
            {
                // All threads prefer the same index in the same round, which makes them compete
                // for it; the losers get another one.
                const int32_t index = manager.getIndex(i);
                if (i % 2 == 0)
                    manager.freeIndex(index);
                else
                    kept[t].push_back(index);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    std::set<int32_t> distinct;
    for (const auto& indices : kept)
        for (int32_t index : indices)
        {
            EXPECT_TRUE(distinct.insert(index).second) << "index " << index << " handed out twice";
            EXPECT_FALSE(manager.isFree(index));
        }
    // Each thread keeps the index of its 150 odd rounds: 4 * 300 / 2 = 600 different ones.
    EXPECT_EQ(distinct.size(), std::size_t(threadCount * rounds / 2));
}
