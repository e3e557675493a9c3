/*
 * Checks the byte order of the crew message for both ways of building one: assign gives mode 1,
 * the constructor mode 0.
 */
#include "MessageBytes.h"

#include "Messages/ChangeCrewMessage.h"

#include <gtest/gtest.h>

TEST(ChangeCrewMessage, WritesTheModeBeforeTheEntity)
{
    struct Case
    {
        const char* name;
        ChangeCrewMessage message;
        int32_t mode;
    };
    const Coordinates sector(3, -12);
    const Case cases[] = {
        {"assign", ChangeCrewMessage::assign(sector, 5, 4, -2), 1},
        {"constructor", ChangeCrewMessage(sector, 5, 4, -2), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message.mode, c.mode);
        // Sector y -12 is 0xFFF4 as int16, low byte first.
        EXPECT_EQ(streamFormOf(c.message), (le(37) + Bytes{3, 0, 0xF4, 0xFF} + le(c.mode) + le(5) + le(4) + le(-2)));
    }
}
