#include "Utilities/PointerSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using testing::ElementsAre;

TEST(PointerSet, KeepsOneEntryPerPointerInAddressOrder)
{
    int values[4] = {};
    PointerSet<int> set;
    EXPECT_TRUE(set.insert(&values[2]));
    EXPECT_TRUE(set.insert(&values[0]));
    EXPECT_TRUE(set.insert(&values[3]));
    EXPECT_FALSE(set.insert(&values[0]));
    EXPECT_THAT(set, ElementsAre(&values[0], &values[2], &values[3]));
    EXPECT_EQ(set.count(&values[2]), 1u);
    EXPECT_EQ(set.count(&values[1]), 0u);

    EXPECT_EQ(set.erase(&values[1]), 0u);
    EXPECT_EQ(set.erase(&values[2]), 1u);
    EXPECT_THAT(set, ElementsAre(&values[0], &values[3]));
    EXPECT_EQ(set.size(), 2u);
    set.clear();
    EXPECT_TRUE(set.empty());
}

// Receivers may join or leave while an event is handed round; the walk must
// neither read freed memory nor visit an entry twice.
TEST(PointerSet, ForEachSurvivesEntriesInsertedAndErasedByTheCallee)
{
    int values[40] = {};
    PointerSet<int> set;
    for (int i = 10; i < 20; ++i)
        set.insert(&values[i]);

    std::vector<int*> visited;
    set.forEach(
        [&](int* pointer)
        {
            visited.push_back(pointer);
            set.erase(pointer);
            // Enough new entries to move the storage more than once.
            for (int i = 20; i < 40; ++i)
                set.insert(&values[i]);
        });

    EXPECT_EQ(visited.front(), &values[10]);
    std::vector<int*> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(set.count(&values[10]), 0u);
}

// Two entries live inside the set, more on the heap: every size across that
// line keeps the order through insert, erase, copies and moves.
TEST(PointerSet, KeepsItsEntriesAcrossTheMoveToTheHeapThroughCopiesAndMoves)
{
    int values[6] = {};
    for (int size = 0; size <= 6; ++size)
    {
        SCOPED_TRACE(size);
        PointerSet<int> set;
        std::vector<int*> expected;
        for (int i = size - 1; i >= 0; --i)
            set.insert(&values[i]);
        for (int i = 0; i < size; ++i)
            expected.push_back(&values[i]);
        EXPECT_THAT(set, testing::ElementsAreArray(expected));

        PointerSet<int> copy(set);
        PointerSet<int> assigned;
        assigned.insert(&values[5]);
        assigned = copy;
        PointerSet<int> moved(std::move(copy));
        PointerSet<int> moveAssigned;
        moveAssigned = std::move(assigned);
        for (const PointerSet<int>* result : {&set, &moved, &moveAssigned})
            EXPECT_THAT(*result, testing::ElementsAreArray(expected));
        EXPECT_TRUE(copy.empty());
        EXPECT_TRUE(assigned.empty());

        // The source of a move is an empty set that takes entries again.
        copy.insert(&values[1]);
        copy.insert(&values[0]);
        EXPECT_THAT(copy, ElementsAre(&values[0], &values[1]));

        if (size > 0)
        {
            EXPECT_EQ(moved.erase(&values[0]), 1u);
            expected.erase(expected.begin());
            EXPECT_THAT(moved, testing::ElementsAreArray(expected));
            EXPECT_EQ(set.size(), std::size_t(size));
        }
    }
}
