/*
 * Checks that a copy holds a sector object of its own, so changing the source's sector afterwards
 * alters neither the copy nor its bytes.
 */
#include "MessageBytes.h"

#include "Messages/ChangeSectorMessage.h"

#include <gtest/gtest.h>

TEST(ChangeSectorMessage, ACopyOwnsANewSectorWithTheSameValuesAndNumber)
{
    ChangeSectorMessage message(Coordinates(-7, 9), 77);
    const ChangeSectorMessage copy(message);
    EXPECT_NE(&copy.getSector(), &message.getSector());
    EXPECT_EQ(copy.getSector(), Coordinates(-7, 9));
    EXPECT_EQ(copy.value, 77u);

    message.getSector().set(1, 1);
    EXPECT_EQ(copy.getSector(), Coordinates(-7, 9));
    EXPECT_EQ(streamFormOf(copy), (le(11) + Bytes{0xF9, 0xFF, 9, 0} + le(77u)));
}
