/*
 * Pins the defaults and the length of the block change message, and how reading refuses a material
 * that is out of range.
 */
#include "MessageBytes.h"

#include "Messages/ChangeBlockMessage.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ChangeBlockMessage, ADefaultMessageIsAWhiteIronBlockOfTypeOne)
{
    const ChangeBlockMessage message;
    EXPECT_EQ(message.blockTypeId, 1);
    EXPECT_EQ(message.material, Material(MaterialType::Iron));
    EXPECT_EQ(message.color.toInt(), 0xFFFFFFFFu);
    // 44 bytes up to the material, one for the material and four for the colour.
    EXPECT_EQ(streamFormOf(message).size(), 49u);
}

TEST(ChangeBlockMessage, AMaterialAboveTheLastTierIsRefused)
{
    const ChangeBlockMessage message(Coordinates(1, 2), 3, 4, glm::vec3(1), glm::vec3(2), 5, Material(6),
                                     Color(0xFF010203));
    Bytes bytes = streamFormOf(message);
    // type, sector, entity, block, centre, size, block type: the material is byte 44.
    ASSERT_EQ(bytes[44], 6);
    bytes[44] = 7;

    ChangeBlockMessage read;
    // The refused byte has to leave this value alone, whereas the block type ahead of it has
    // already become 5.
    read.material = Material(2);
    DataStream stream = streamOf(bytes);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { read.deserialize(stream); }), "Invalid material type: 7");
    EXPECT_EQ(read.material, Material(2));
    EXPECT_EQ(read.blockTypeId, 5);
}
