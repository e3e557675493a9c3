/*
 * Checks the stream form of RemoveBlockMessage, that reading replaces the indices held, and which
 * entity index stands when no indices are given.
 */
#include "MessageBytes.h"

#include "Messages/RemoveBlockMessage.h"

#include <gtest/gtest.h>
#include <vector>

TEST(RemoveBlockMessage, KeepsTheOrderOfTheIndicesAndReplacesThoseHeld)
{
    // Skips the 8 header bytes, type and sector, and compares the rest: entity 7, the count 3,
    // then 4, 9, 2 unsorted.
    const Bytes bytes = streamFormOf(RemoveBlockMessage(Coordinates(), 7, {4, 9, 2}));
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.end()), le(7) + le(3u) + le(4) + le(9) + le(2));

    // Holds five indices before reading three, so appended or left-over entries would change the
    // result.
    RemoveBlockMessage read(Coordinates(1, 1), 6, {1, 2, 3, 4, 5});
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(read.entityIndex, 7);
    EXPECT_EQ(read.blockIndices, (std::vector<int32_t>{4, 9, 2}));
}

TEST(RemoveBlockMessage, WithoutIndicesTheEntityIsNone)
{
    EXPECT_EQ(RemoveBlockMessage().entityIndex, -1);
    const RemoveBlockMessage forSector(Coordinates(3, 4));
    EXPECT_EQ(forSector.sector, Coordinates(3, 4));
    EXPECT_EQ(forSector.entityIndex, -1);
    EXPECT_TRUE(forSector.blockIndices.empty());
}
