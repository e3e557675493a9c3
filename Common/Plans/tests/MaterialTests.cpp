/*
 * Tests the seven material tiers, 0 for Iron to 6 for Vantrel. Names, colours, densities and
 * efficiencies are looked up per tier, while the strength and cost factors are computed as powers
 * of the tier. This shows when a tier is out of range: constructors refuse it, and if it is
 * written into the public field, the lookups throw but the powers still give a result.
 */
#include "Plans/Material.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Material, TiersCarryTheirConstants)
{
    struct Tier
    {
        const char* name;
        float strength;
        float cost;
        double density;
        double efficiency;
        uint32_t color;
        uint32_t blockColor;
    };
    // Strength is 1.5 and cost 1.35 to the power of the tier: Devoriv, tier 2, has 2.25 and
    // 1.8225. Density follows no such rule and does not rise steadily with the tier.
    const Tier tiers[] = {
        {"Iron", 1.0f, 1.0f, 1.7, 1.0, 0xFFFFB380, 0xFFBFAEA3},
        {"Titanium", 1.5f, 1.35f, 1.0, 1.1, 0xFFFFFFFF, 0xBFBFBFBF},
        {"Devoriv", 2.25f, 1.8225f, 1.1, 1.25, 0xFF4DFF4D, 0xFFA3BFA3},
        {"Doredir", 3.375f, 2.460375f, 0.7, 1.45, 0xFF4D99FF, 0xFFA3AFBF},
        {"Dizovo", 5.0625f, 3.321507f, 0.9, 1.7, 0xFFFFFF4D, 0xFFBFBFA3},
        {"Divaroz", 7.59375f, 4.484034f, 1.5, 2.0, 0xFFFF8033, 0xFFBFADA3},
        {"Vantrel", 11.390625f, 6.053446f, 1.2, 2.35, 0xFFFA0000, 0xFFBC9F9F},
    };
    const std::vector<Material> all = Material::all();
    // An assertion that ends the test, because the loop indexes the list by tier and would run
    // past a shorter one.
    ASSERT_EQ(all.size(), std::size(tiers));
    for (int32_t tier = 0; tier < 7; ++tier)
    {
        const Tier& expected = tiers[tier];
        const Material material(tier);
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(all[tier].tier, tier);
        EXPECT_EQ(material.getName(), expected.name);
        // The two powers are compared with a tolerance of a few float steps, as the tabled
        // decimals are rounded. The values below are compared exactly.
        EXPECT_FLOAT_EQ(material.strengthFactor(), expected.strength);
        EXPECT_FLOAT_EQ(material.costFactor(), expected.cost);
        EXPECT_EQ(material.density(), expected.density);
        EXPECT_EQ(material.efficiencyFactor(), expected.efficiency);
        EXPECT_EQ(material.getColor().toInt(), expected.color);
        EXPECT_EQ(material.getBlockColor().toInt(), expected.blockColor);
    }
}

TEST(Material, FactorsArePowersOfTheirSinglePrecisionBases)
{
    // 1.5 to the power of 6 is 729 / 64, which a float holds exactly, so no tolerance is needed.
    EXPECT_EQ(Material(MaterialType::Vantrel).strengthFactor(), 11.390625f);
    // The float 1.35, not the double: prices depend on the difference.
    EXPECT_EQ(double(Material(MaterialType::Titanium).costFactor()), 1.350000023841858);
    EXPECT_EQ(Material(MaterialType::Iron).costFactor(), 1.0f);
}

TEST(Material, RefusesTiersOutOfRange)
{
    // One step below the range, one step above it, and the largest int32_t.
    for (const int32_t tier : {-1, 7, 0x7FFFFFFF})
    {
        EXPECT_FALSE(Material::isValid(tier));
        EXPECT_THAT([tier] { Material{tier}; },
                    ThrowsMessage<std::invalid_argument>(StrEq("Invalid material type: " + std::to_string(tier))));
    }
    // The enum constructor checks the range too, and its message keeps the sign.
    EXPECT_THAT([] { Material{static_cast<MaterialType>(-3)}; },
                ThrowsMessage<std::invalid_argument>(StrEq("Invalid material type: -3")));
    EXPECT_TRUE(Material::isValid(0));
    EXPECT_TRUE(Material::isValid(6));
    EXPECT_TRUE(Material(MaterialType::Dizovo).isValid());
}

TEST(Material, LookupsRefuseARawTierOutOfRange)
{
    Material material;
    // Writing the field goes around the check of the constructor, so the bad tier is noticed only
    // when it is used.
    material.tier = 9;
    EXPECT_FALSE(material.isValid());
    const auto unknown = ThrowsMessage<std::runtime_error>(StrEq("unknown material type 9"));
    EXPECT_THAT([&] { material.getName(); }, unknown);
    EXPECT_THAT([&] { material.getColor(); }, unknown);
    EXPECT_THAT([&] { material.getBlockColor(); }, unknown);
    EXPECT_THAT([&] { material.density(); }, unknown);
    EXPECT_THAT([&] { material.efficiencyFactor(); }, unknown);
    // Printing fails with the same error as the name lookup instead of writing a placeholder.
    EXPECT_THAT([&] { std::ostringstream() << material; }, unknown);
    // The powers need no table.
    EXPECT_EQ(material.strengthFactor(), float(std::pow(1.5, 9)));
}

TEST(Material, FromNameIgnoresCaseButNotBlanks)
{
    for (const char* name : {"Iron", "iron", "IRON", "iRoN"})
        EXPECT_EQ(Material::fromName(name), Material(MaterialType::Iron)) << name;
    EXPECT_EQ(Material::fromName("vantrel"), Material(MaterialType::Vantrel));
    // The text is not trimmed. The quotes in the message make the leading blank, or an empty name,
    // visible.
    EXPECT_THAT([] { Material::fromName(" Iron"); },
                ThrowsMessage<std::runtime_error>(StrEq("unknown material ' Iron'")));
    EXPECT_THAT([] { Material::fromName(""); }, ThrowsMessage<std::runtime_error>(StrEq("unknown material ''")));
}

TEST(Material, ComparesAndPrintsByTier)
{
    const Material iron(MaterialType::Iron), doredir(MaterialType::Doredir);
    EXPECT_TRUE(iron < doredir);
    EXPECT_TRUE(doredir > iron);
    EXPECT_TRUE(iron <= iron && iron >= iron);
    EXPECT_TRUE(iron != doredir);
    // A default material is tier 0, so it equals Iron.
    EXPECT_EQ(Material(), iron);

    std::ostringstream text;
    text << doredir;
    EXPECT_EQ(text.str(), "Doredir");
}
