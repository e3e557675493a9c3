#include "Utilities/PointerSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
    set.forEach([&](int* pointer) {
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
