#include "Utilities/PointerSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
