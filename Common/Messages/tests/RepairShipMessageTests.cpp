/*
 * Pins RepairShipMessage to twelve literal bytes, written and read back. The sector's y of -12 is
 * the 16-bit value 0xFFF4, stored low byte first as F4 FF.
 */
#include "MessageBytes.h"

#include "Messages/RepairShipMessage.h"

#include <gtest/gtest.h>

TEST(RepairShipMessage, IsTheHeaderAndTheEntityIndexInTwelveBytes)
{
    const Bytes bytes{24, 0, 0, 0, 3, 0, 0xF4, 0xFF, 17, 0, 0, 0};
    EXPECT_EQ(streamFormOf(RepairShipMessage(Coordinates(3, -12), 17)), bytes);

    RepairShipMessage read;
    DataStream stream = streamOf(bytes);
    read.deserialize(stream);
    EXPECT_EQ(read.sector, Coordinates(3, -12));
    EXPECT_EQ(read.entityIndex, 17);
}
