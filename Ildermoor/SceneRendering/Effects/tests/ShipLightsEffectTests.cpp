/*
 * Builds craft with a light block and reads the glows that one update asks the scene for. A light
 * makes two glows at one point, a larger in its material's colour and one of half the size in the
 * dimmed block colour. A craft needs both a plan and an energy system to be lit.
 */
#include "Ildermoor/SceneRendering/tests/EffectTesting.h"

#include "Components/EnergySystem.h"
#include "Ildermoor/SceneRendering/Effects/ShipLightsEffect.h"
#include "Plans/Box.h"
#include "Plans/Direction.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int shipLightsDoredir = 3;

} // namespace

TEST_F(EffectTest, ShipLightsShineAboveTheLightBlocksInTheirMaterialsColours)
{
    struct Case
    {
        const char* name;
        int boxType;
        DirectionType up;
        // Colours are written alpha first. With up +x the light stands off by 0.6 x 1 + 1 = 1.6,
        // so 100 becomes 101.6; the plain cube uses +y and its size there, 0.6 x 2 + 1 = 2.2.
        std::vector<std::string> glows;
    };
    // A light of size (1, 2, 4) at (0, 0, 5) on a craft at (100, 0, 0): the
    // light sits 0.6 x size + 1 along the up axis. Doredir's colour (0.3, 0.6,
    // 1), its block colour x 0.75 with the alpha; never the block's green.
    const Case cases[] = {
        {"an oriented light with up +x",
         Box::OrientedCube,
         DirectionType::PositiveX,
         {"glow (101.6, 0, 5) 1 #FF4D99FF", "glow (101.6, 0, 5) 0.5 #BF7A838F"}},
        {"a cube shines upward whatever its up",
         Box::Cube,
         DirectionType::NegativeZ,
         {"glow (100, 2.2, 5) 1 #FF4D99FF", "glow (100, 2.2, 5) 0.5 #BF7A838F"}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        BlockPlan plan = effectTestPlan(
            {{glm::vec3(0.0f)},
             {glm::vec3(0, 0, 5), glm::vec3(1, 2, 4), ShipLightsEffect::lightBlockType, shipLightsDoredir}});
        // Block 0 is the plain block at the origin, so the light is block 1; its box has to be
        // turned before the plan goes into the entity.
        Box& box = plan.getBlock(1)->block.box;
        box.setOrientation(Direction(DirectionType::PositiveY), Direction(row.up));
        box.type = row.boxType;
        const cp::EnergySystem energy;
        Entity* craft = make(entityAt(2, glm::vec3(100, 0, 0), plan), {&energy});
        ShipLightsEffect effect(&scene);
        scene.calls.clear();

        effect.update(1.0f / 60.0f);

        EXPECT_EQ(scene.calls, row.glows);
        // The next row makes its craft with index 2 again, and a craft left here would add its own
        // glows.
        scene.deleteEntityNow(craft);
    }
}

TEST_F(EffectTest, ShipLightsPassOverCraftWithoutPlanOrEnergySystem)
{
    const BlockPlan lights = effectTestPlan({{glm::vec3(0.0f), glm::vec3(1.0f), ShipLightsEffect::lightBlockType}});
    const cp::EnergySystem energy;
    insertUnstarted(1, {&energy});
    make(entityAt(2, glm::vec3(0.0f), lights));
    ShipLightsEffect effect(&scene);

    effect.update(1.0f / 60.0f);

    EXPECT_EQ(scene.calls, std::vector<std::string>{});
}
