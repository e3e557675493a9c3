/*
 * Checks the map from block index to item pointer, mostly against std::unordered_map as the
 * reference. Small cases fix the single operations, and a long random run mixes assigning and
 * erasing to reach states that are hard to write by hand. Items are compared by address alone, so
 * one shared array serves all the tests.
 */
#include "Plans/BlockIndexMap.h"

#include "Plans/BlockPlanItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// Items only serve as distinct addresses; the map never reads them.
std::vector<BlockPlanItem> items(64);

// Numbers wrap at 64, so different indices may share an item, as 0 and 64 do.
BlockPlanItem* itemNumber(std::size_t n)
{
    return &items[n % items.size()];
}

// Equal sizes together with equal lookups over the range also rule out stray entries outside it,
// provided the reference has none there. A failed ASSERT leaves only this helper, not the calling
// test.
void expectSameContents(const BlockIndexMap& map, const std::unordered_map<int32_t, BlockPlanItem*>& reference,
                        int32_t lowest, int32_t highest)
{
    ASSERT_EQ(map.size(), reference.size());
    for (int32_t index = lowest; index <= highest; ++index)
    {
        const auto found = reference.find(index);
        ASSERT_EQ(map.find(index), found == reference.end() ? nullptr : found->second) << "index " << index;
    }
}

TEST(BlockIndexMapTests, EmptyMapFindsNothing)
{
    BlockIndexMap map;
    EXPECT_EQ(map.find(0), nullptr);
    EXPECT_EQ(map.find(-1), nullptr);
    EXPECT_FALSE(map.erase(0));
    EXPECT_EQ(map.size(), 0u);
}

TEST(BlockIndexMapTests, AssignReplacesAndEraseRemovesOnlyItsIndex)
{
    BlockIndexMap map;
    map.assign(0, itemNumber(1));
    // The second assignment to index 0 replaces the first, so four assignments leave a size of 3.
    map.assign(0, itemNumber(2));
    // Both ends of the int32_t range must work as ordinary indices, so neither can be reserved as
    // a mark for an empty slot.
    map.assign(INT32_MIN, itemNumber(3));
    map.assign(INT32_MAX, itemNumber(4));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.find(0), itemNumber(2));
    EXPECT_TRUE(map.erase(0));
    EXPECT_FALSE(map.erase(0));
    EXPECT_EQ(map.find(0), nullptr);
    EXPECT_EQ(map.find(INT32_MIN), itemNumber(3));
    EXPECT_EQ(map.find(INT32_MAX), itemNumber(4));
}

// Dense runs, as plans number their blocks, and scattered indices, with
// erasures in between: every probe run must survive the backward shifts.
TEST(BlockIndexMapTests, AgreesWithAReferenceMapUnderRandomEdits)
{
    struct Case
    {
        const char* name;
        int32_t lowest;
        int32_t highest;
    };
    // The narrow ranges hold 301 indices each, so 20000 steps assign and erase the same ones again
    // and again. In the wide range most erasures find nothing.
    const Case cases[] = {{"dense", 0, 300}, {"negative and positive", -150, 150}, {"sparse", -100000, 100000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixed seed repeats the same edits on every run, so a failure can be reproduced.
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> pick(c.lowest, c.highest);
        BlockIndexMap map;
        std::unordered_map<int32_t, BlockPlanItem*> reference;
        for (std::size_t step = 0; step < 20000; ++step)
        {
            const int32_t index = pick(random);
            // About one step in three erases, which lets the map fill up while still opening gaps.
            // Both containers must agree on whether the index was there.
            if (random() % 3 == 0)
                ASSERT_EQ(map.erase(index), reference.erase(index) == 1);
            else
            {
                map.assign(index, itemNumber(step));
                reference[index] = itemNumber(step);
            }
        }
        // The margin of five on either side covers indices that were never assigned and must not
        // be found.
        expectSameContents(map, reference, c.lowest - 5, c.highest + 5);
    }
}

TEST(BlockIndexMapTests, CopiesAreIndependentAndMovesEmptyTheSource)
{
    BlockIndexMap map;
    for (int32_t index = 0; index < 100; ++index)
        map.assign(index, itemNumber(static_cast<std::size_t>(index)));

    BlockIndexMap copy(map);
    // Erasing from the copy must leave the source's entry alone, so the two cannot share storage.
    copy.erase(5);
    EXPECT_EQ(map.find(5), itemNumber(5));
    EXPECT_EQ(copy.find(5), nullptr);

    BlockIndexMap moved(std::move(map));
    EXPECT_EQ(moved.find(99), itemNumber(99));
    EXPECT_EQ(map.size(), 0u); // NOLINT(bugprone-use-after-move): a moved-from map is empty and usable
    EXPECT_EQ(map.find(99), nullptr);
    map.assign(1, itemNumber(1));
    EXPECT_EQ(map.find(1), itemNumber(1));
}

TEST(BlockIndexMapTests, ForEachItemRewritesEveryFiledItem)
{
    BlockIndexMap map;
    for (int32_t index = 0; index < 40; ++index)
        map.assign(index * 7, itemNumber(0));
    std::size_t visited = 0;
    // The callback takes the pointer by reference, so setting it rewrites the stored entry under
    // its old index.
    map.forEachItem(
        [&](BlockPlanItem*& item)
        {
            item = itemNumber(1);
            ++visited;
        });
    EXPECT_EQ(visited, 40u);
    for (int32_t index = 0; index < 40; ++index)
        EXPECT_EQ(map.find(index * 7), itemNumber(1));
}

} // namespace
