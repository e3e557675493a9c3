/*
 * Writes an attach rule to a data stream and checks that reading gives back an equal rule and uses
 * up every byte.
 */
#include "Generation/AttachRule.h"

#include "Persistence/DataStream.h"

#include <gtest/gtest.h>

TEST(AttachRule, ReadingReplacesTheDirections)
{
    AttachRule written;
    written.index = -5;
    written.minNumber = 1;
    written.maxNumber = 2;
    written.probability = 3;
    written.noIntersection = true;
    written.mirrorDirection = 4;
    written.directions = {{{1, 2, 3}, {4, 5, 6}}};
    DataStream stream;
    written.serialize(stream);

    AttachRule read;
    // Holds two entries where the written rule has one, so a read that appended or left one behind
    // would show.
    read.directions = {{{9, 9, 9}, {9, 9, 9}}, {{8, 8, 8}, {8, 8, 8}}};
    read.deserialize(stream);
    EXPECT_EQ(read, written);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}
