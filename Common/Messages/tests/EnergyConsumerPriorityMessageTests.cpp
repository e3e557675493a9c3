/*
 * Checks that priorities are written in ascending key order, and that reading replaces the old
 * entries.
 */
#include "MessageBytes.h"

#include "Messages/EnergyConsumerPriorityMessage.h"

#include <gtest/gtest.h>
#include <map>

TEST(EnergyConsumerPriorityMessage, WritesEntriesByKeyAndKeepsTheFirstOfARepeatedKey)
{
    const EnergyConsumerPriorityMessage message(4, {{5, 1}, {2, 9}}, Coordinates(3, -12));
    EXPECT_EQ(message.sector, Coordinates(3, -12));
    const Bytes bytes = streamFormOf(message);
    // Skips the 8 header bytes; key 2 comes before 5 although it was given last.
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.end()), le(4) + le(2u) + le(2) + le(9) + le(5) + le(1));

    // Key 3 comes twice, with 1 and then 7; the 1 stays.
    DataStream stream = streamOf(le(27) + zeros(4) + le(0) + le(2u) + le(3) + le(1) + le(3) + le(7));
    EnergyConsumerPriorityMessage read(1, {{8, 8}}, Coordinates());
    read.deserialize(stream);
    EXPECT_EQ(read.priorities, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}
