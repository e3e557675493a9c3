/*
 * Checks the layout of the two sector lists, with both counts ahead of the entries, and that they
 * read back in order.
 */
#include "MessageBytes.h"

#include "Messages/ExistanceIndicatorsMessage.h"

#include <gtest/gtest.h>
#include <vector>

TEST(ExistanceIndicatorsMessage, WritesBothCountsAndReadsTheListsBackInOrder)
{
    const std::vector<Coordinates> second{Coordinates(1, 2), Coordinates(3, 4)};
    const Bytes bytes = streamFormOf(ExistanceIndicatorsMessage({}, second));
    EXPECT_EQ(bytes, (le(13) + le(0u) + le(2u) + Bytes{1, 0, 2, 0, 3, 0, 4, 0}));

    // Both lists start filled, so even a count of 0 has to empty one.
    ExistanceIndicatorsMessage read({Coordinates(9, 9)}, {Coordinates(8, 8)});
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_TRUE(read.first.empty());
    EXPECT_EQ(read.second, second);
}
