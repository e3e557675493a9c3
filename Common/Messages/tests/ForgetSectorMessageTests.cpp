/*
 * Checks that reading moves an outlying sector to the nearest edge, 600 to 500 and -600 to -499,
 * and that a copy owns its sector.
 */
#include "MessageBytes.h"

#include "Messages/ForgetSectorMessage.h"

#include <gtest/gtest.h>

TEST(ForgetSectorMessage, ReadingClampsTheSectorIntoTheGalaxy)
{
    // 600 and -600.
    DataStream stream = streamOf(le(22) + Bytes{0x58, 0x02, 0xA8, 0xFD});
    ForgetSectorMessage read(Coordinates(1, 1));
    read.deserialize(stream);
    EXPECT_EQ(read.getSector(), Coordinates(500, -499));
}

TEST(ForgetSectorMessage, ACopyOwnsANewSector)
{
    const ForgetSectorMessage message(Coordinates(-7, 9));
    const ForgetSectorMessage copy(message);
    EXPECT_NE(&copy.getSector(), &message.getSector());
    EXPECT_EQ(copy.getSector(), Coordinates(-7, 9));
}
