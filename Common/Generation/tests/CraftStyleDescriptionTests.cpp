/*
 * Pins the values a default-constructed description starts with, so that a changed default is
 * noticed here.
 */
#include "Generation/CraftStyleDescription.h"

#include <gtest/gtest.h>

TEST(CraftStyleDescription, StartsWithoutMirrorPreferenceOrColour)
{
    const CraftStyleDescription description;
    EXPECT_EQ(description.symmetric, 0);
    // -1 stands for none here and in the preferred direction, since 0 is a real axis and a real
    // direction.
    EXPECT_EQ(description.mirrorAxis, -1);
    EXPECT_EQ(description.preferredDirection, -1);
    EXPECT_EQ(description.baseSize, glm::vec3(0.0f));
    EXPECT_EQ(description.scale, 0.0f);
    EXPECT_EQ(description.maxAntennas, 0);
    EXPECT_TRUE(description.kinds.empty());
    EXPECT_TRUE(description.directionsByKind.empty());
    // One flag that is set fails the whole check.
    EXPECT_FALSE(description.crossConnect || description.allowRings || description.allowDecorations ||
                 description.createEngines || description.createDocks);
    for (const Color& color : {description.color1, description.color2, description.color3})
        EXPECT_EQ(color.toInt(), 0xFF000000u);
}
