/*
 * Checks the process-wide table of block types: which ids it holds, a sample of its records, the
 * fallback for unknown ids and the treatment of an id registered twice. The tests share this one
 * table, so a registration made in one of them must leave it unchanged for the rest.
 */
#include "Plans/BlockType.h"
#include "Plans/BlockTypeRegistrar.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(BlockType, TheTableHoldsTheFiftyTypes)
{
    const std::unordered_map<int, BlockType>& types = getBlockTypes();
    EXPECT_EQ(types.size(), 50u);

    std::vector<int> ids;
    for (const auto& [id, type] : types)
        ids.push_back(id);
    // An unordered_map has no fixed order, so the ids are sorted before the comparison.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected;
    // Both ends are included: 11 + 5 + 2 + 8 + 5 + 5 + 9 + 5 = 50.
    for (const auto& [first, last] : {std::pair{1, 11}, {50, 54}, {60, 61}, {100, 107}, {150, 154}, {170, 174},
                                      {180, 188}, {190, 194}})
    {
        for (int id = first; id <= last; ++id)
            expected.push_back(id);
    }
    EXPECT_EQ(ids, expected);

    std::vector<std::pair<int, int>> corners; // id, shape
    for (const auto& [id, type] : types)
    {
        // Only the exact name counts, which leaves out "Hologram Corner".
        if (type.name == "Corner")
            corners.emplace_back(id, type.shape);
    }
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<std::pair<int, int>>{{101, 4}, {102, 5}, {103, 6}}));
}

TEST(BlockType, RecordsKeepTheirRegisteredValues)
{
    const BlockType& framework = getBlockType(9);
    EXPECT_EQ(framework.name, "Framework");
    EXPECT_EQ(framework.shape, 0);
    EXPECT_EQ(framework.category, 18);
    // Registered as floats, stored widened.
    EXPECT_EQ(framework.volumeFactor, 0.009999999776482582);
    // This is 0.15f widened to double; comparing with the double 0.15 would fail.
    EXPECT_EQ(framework.valueFactor, 0.15000000596046448);
    EXPECT_EQ(framework.massFactor, 2.0);
    EXPECT_EQ(framework.durabilityFactor, 0.5);
    EXPECT_EQ(framework.resourceFactor, 5.0);
    EXPECT_EQ(framework.moneyFactor, 5.0);

    const BlockType& hangar = getBlockType(10);
    EXPECT_EQ(hangar.shape, 2);
    EXPECT_EQ(hangar.volumeFactor, 0.20000000298023224);

    const BlockType& computer = getBlockType(54);
    EXPECT_EQ(computer.name, "Computer Core");
    EXPECT_EQ(computer.volumeMoney, 1000.0);

    const BlockType& glow = getBlockType(150);
    // The two flags are independent: a Glow block is unshaded but still tangible.
    EXPECT_FALSE(glow.shaded);
    EXPECT_FALSE(glow.intangible);

    const BlockType& hologram = getBlockType(194);
    EXPECT_EQ(hologram.name, "Hologram Corner");
    EXPECT_EQ(hologram.category, 20);
    EXPECT_FALSE(hologram.shaded);
    EXPECT_TRUE(hologram.intangible);
    EXPECT_EQ(hologram.volumeFactor, 0.0);

    int shadedCount = 0, intangibleCount = 0;
    for (const auto& [id, type] : getBlockTypes())
    {
        shadedCount += type.shaded;
        intangibleCount += type.intangible;
    }
    EXPECT_EQ(shadedCount, 40); // all but the five Glow and five Hologram types
    EXPECT_EQ(intangibleCount, 5);
}

TEST(BlockType, UnknownIdsReadAsHull)
{
    // 12, 49 and 195 lie just outside registered ranges.
    for (const int id : {0, 12, 195, -1, 49})
    {
        // Equal addresses show that the fallback is the Hull record itself and not a copy.
        EXPECT_EQ(&getBlockType(id), &getBlockType(1)) << id;
        EXPECT_EQ(getBlockType(id).name, "Hull") << id;
    }
}

TEST(BlockType, TheFirstRegistrationWins)
{
    // Constructing a registrar is what registers a type. The taken id 4 is ignored without an
    // exception.
    const BlockTypeRegistrar again(4, "Not Stone", 1, 0, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, false, true);
    const BlockType& stone = getBlockType(4);
    EXPECT_EQ(stone.name, "Stone");
    EXPECT_EQ(stone.category, 3);
    EXPECT_EQ(stone.massFactor, 120.0);
    EXPECT_TRUE(stone.shaded);
    EXPECT_EQ(getBlockTypes().size(), 50u);
}
