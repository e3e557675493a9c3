/*
 * Checks that ServerStatsMessage writes its name and value pairs sorted by name, and that reading
 * starts from an empty map.
 */
#include "MessageBytes.h"

#include "Messages/ServerStatsMessage.h"

#include <gtest/gtest.h>

// The pairs are given as b, a, ab and written as a, ab, b: a name that is the beginning of another
// comes first.
TEST(ServerStatsMessage, WritesThePairsInByteOrderOfTheirNames)
{
    const ServerStatsMessage message({{"b", "1"}, {"a", "2"}, {"ab", "3"}});
    const Bytes pairs = textBytes("a") + textBytes("2") + textBytes("ab") + textBytes("3") + textBytes("b") +
                        textBytes("1");
    EXPECT_EQ(streamFormOf(message), le(39) + le(3u) + pairs);
}

TEST(ServerStatsMessage, TheLaterValueOfARepeatedNameWinsAndNothingHeldStays)
{
    // The count 2 covers both pairs named x, so both are consumed although one entry remains.
    DataStream stream = streamOf(le(39) + le(2u) + textBytes("x") + textBytes("1") + textBytes("x") + textBytes("2"));
    ServerStatsMessage message(std::map<std::string, std::string>{{"y", "held"}});
    message.deserialize(stream);
    EXPECT_EQ(message.stats, (std::map<std::string, std::string>{{"x", "2"}}));
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}
