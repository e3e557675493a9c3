#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/PlanValueEncoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::StrEq;
using testing::ThrowsMessage;

TEST(PlanValueEncoding, MaterialIsOneByte)
{
    for (const Material& material : Material::all())
    {
        DataStream stream;
        stream << material;
        EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{uint8_t(material.tier)});
        Material restored;
        stream >> restored;
        EXPECT_EQ(restored, material);
    }
    DataStream dizovo;
    dizovo << Material(MaterialType::Dizovo);
    EXPECT_EQ(bytesOf(dizovo), std::vector<uint8_t>{0x04});
}

TEST(PlanValueEncoding, MaterialReaderRefusesBadBytes)
{
    const std::pair<uint8_t, const char*> cases[] = {
        {0x07, "Invalid material type: 7"},
        {0x80, "Invalid material type: -128"},
        {0xFF, "Invalid material type: -1"},
    };
    for (const auto& [byte, message] : cases)
    {
        DataStream stream = streamOf({byte});
        Material material(MaterialType::Divaroz);
        EXPECT_THAT([&] { stream >> material; }, ThrowsMessage<std::invalid_argument>(StrEq(message)));
        EXPECT_EQ(material, Material(MaterialType::Divaroz));
    }

    DataStream empty;
    Material material(MaterialType::Titanium);
    EXPECT_NE(accessErrorOf([&] { empty >> material; }), "");
    EXPECT_EQ(material, Material(MaterialType::Titanium));
}

TEST(PlanValueEncoding, DirectionIsOneUncheckedByte)
{
    for (const Direction& direction : Direction::all())
    {
        DataStream stream;
        stream << direction;
        EXPECT_EQ(bytesOf(stream), std::vector<uint8_t>{uint8_t(direction.value)});
        Direction restored;
        stream >> restored;
        EXPECT_EQ(restored, direction);
    }

    // Out-of-range bytes are stored as they are, sign-extended.
    DataStream stream = streamOf({0x09, 0xFF});
    Direction nine, minusOne;
    stream >> nine >> minusOne;
    EXPECT_EQ(nine.value, 9);
    EXPECT_EQ(minusOne.value, -1);
    EXPECT_THAT([&] { nine.toString(); }, ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 9")));
}
