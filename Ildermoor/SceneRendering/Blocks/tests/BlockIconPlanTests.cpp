// The plan that a block type's icon shows: the scale per type, the solar
// panel's flat panel, the light's glow child and the colours.
#include "Ildermoor/SceneRendering/Blocks/BlockIconPlan.h"

#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace
{

// Tier 1, which the scale test expects to find again in each plan's block.
const Material blockIconTitanium(1);

TEST(BlockIconPlan, ScalesTheUnitBlockByItsType)
{
    struct Case
    {
        int type;
        float scale;
    };
    const Case cases[] = {
        {7, 1.5f},  // thruster
        {52, 1.5f}, // generator
        {9, 0.5f},  // framework
        {50, 1.0f}, // shield generator
        {51, 1.0f}, // energy container
        {53, 1.0f}, // integrity field generator
        {54, 1.0f}, // computer core
        {1, 5.0f},  // hull, like any other type
        {3, 5.0f},  // engine
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const BlockPlan plan = ui::makeBlockIconPlan(c.type, blockIconTitanium);
        // Ends the test before getBlock(0) is dereferenced on a plan of another size.
        ASSERT_EQ(plan.size(), 1u);
        const BlockPlanItem& block = *plan.getBlock(0);
        EXPECT_EQ(block.block.blockIndex, c.type);
        EXPECT_EQ(block.block.box.size, glm::vec3(c.scale));
        EXPECT_EQ(block.block.box.position, glm::vec3(0.0f));
        EXPECT_EQ(block.block.material.tier, 1);
        // Ordinary blocks take getBlockColor(), while glow blocks take getColor(), as the tests
        // below check.
        EXPECT_EQ(block.block.color, blockIconTitanium.getBlockColor());
    }
}

TEST(BlockIconPlan, SolarPanelIsOneFlatPanelAtScaleOne)
{
    const BlockPlan plan = ui::makeBlockIconPlan(60, blockIconTitanium);
    ASSERT_EQ(plan.size(), 1u);
    // 5 wide and deep but 0.2 thick, a size that no uniform scale of the unit block can give.
    EXPECT_EQ(plan.getBlock(0)->block.box.size, glm::vec3(5.0f, 0.2f, 5.0f));
    EXPECT_EQ(plan.getBlock(0)->block.blockIndex, 60);
}

TEST(BlockIconPlan, LightCarriesAGlowChildAboveIt)
{
    const BlockPlan plan = ui::makeBlockIconPlan(61, blockIconTitanium);
    ASSERT_EQ(plan.size(), 2u);
    const BlockPlanItem& light = *plan.getBlock(0);
    EXPECT_EQ(light.block.blockIndex, 61);
    EXPECT_EQ(light.block.box.size, glm::vec3(5.0f));
    const BlockPlanItem& glow = *plan.getBlock(1);
    EXPECT_EQ(glow.block.blockIndex, 150);
    // Compared by address: the parent must be the light inside this returned plan, not an equal
    // block elsewhere.
    EXPECT_EQ(glow.parent, &light);
    // 7.5 is 1.5 times the light's edge of 5, and the glow's width of 0.5 is a tenth of it. A
    // tenth has no exact float, hence the tolerances.
    EXPECT_NEAR(glow.block.box.position.y, 7.5f, 1e-5f);
    EXPECT_EQ(glow.block.box.position.x, 0.0f);
    EXPECT_NEAR(glow.block.box.size.x, 0.5f, 1e-6f);
    EXPECT_EQ(glow.block.color, blockIconTitanium.getColor());
}

TEST(BlockIconPlan, GlowBlocksTakeTheMaterialsDisplayColour)
{
    const Material highestTier(6);
    const BlockPlan plan = ui::makeBlockIconPlan(150, highestTier);
    EXPECT_EQ(plan.getBlock(0)->block.color, highestTier.getColor());
    // Guards the check above: if the two colours were equal for this tier, it could not tell which
    // one the plan used.
    EXPECT_NE(highestTier.getColor(), highestTier.getBlockColor());
}

} // namespace
