#include "Ildermoor/Rendering/Text/TextAlignment.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

TEST(TextAlignment, MovesTheItemIntoTheBoxByTheFlags)
{
    // A box from (10, 20) to (110, 70) and a 20 x 10 item at (3, 4). A
    // centred axis is (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20: the size
    // centred, whatever the corners.
    const glm::vec2 boxLower(10.0f, 20.0f);
    const glm::vec2 boxUpper(110.0f, 70.0f);
    const glm::vec2 itemLower(3.0f, 4.0f);
    const glm::vec2 itemUpper(23.0f, 14.0f);
    struct Case
    {
        const char* name;
        int flags;
        glm::vec2 offset;
    };
    const Case cases[] = {
        {"none", 0, {0.0f, 0.0f}},
        {"top left", TextAlignment::Top | TextAlignment::Left, boxLower - itemLower},
        {"bottom right", TextAlignment::Bottom | TextAlignment::Right, boxUpper - itemUpper},
        // Both sides of an axis add up.
        {"top and bottom", TextAlignment::Top | TextAlignment::Bottom, {0.0f, 16.0f + 56.0f}},
        {"centre alone", TextAlignment::Center, {40.0f, 20.0f}},
        {"centre with bottom", TextAlignment::Center | TextAlignment::Bottom, {40.0f, 56.0f}},
        {"centre with top", TextAlignment::Center | TextAlignment::Top, {40.0f, 16.0f}},
        {"centre with left", TextAlignment::Center | TextAlignment::Left, {7.0f, 20.0f}},
        {"centre with right", TextAlignment::Center | TextAlignment::Right, {87.0f, 20.0f}},
        // Word wrap is no alignment.
        {"word wrap", TextAlignment::WordWrap | TextAlignment::Left, {7.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alignText(boxLower, boxUpper, itemLower, itemUpper, c.flags), c.offset);
    }
}
