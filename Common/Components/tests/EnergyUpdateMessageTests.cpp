/*
 * Pins the byte layout of the energy message in both directions, and requires a read cut short at
 * any length to end in a stream access error.
 */
#include "Components/EnergyUpdateMessage.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>

TEST(EnergyUpdateMessage, IsTheKindByteThenTheEnergy)
{
    // Low byte first: 62.5 is 1.953125 * 32, the double 0x404F400000000000, behind one kind byte.
    const std::vector<uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0x40, 0x4F, 0x40}; // 62.5
    DataStream written;
    cp::detail::UpdateMessage(62.5).serialize(written);
    EXPECT_EQ(bytesOf(written), bytes);

    cp::detail::UpdateMessage read;
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(read.kind, 0);
    EXPECT_EQ(read.energy, 62.5);

    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream prefix = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_NE(accessErrorOf([&] { cp::detail::UpdateMessage().deserialize(prefix); }), "");
    }
}
