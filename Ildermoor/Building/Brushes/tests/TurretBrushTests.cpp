// The turret brush over a craft of one hull cube: where the turret stands,
// the requests of a click (mirrored, and without a chosen turret), the ghost
// turrets for the statistics, and the ghost drawn and read back.

#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Game/CraftStat.h"
#include "Ildermoor/Building/Brushes/TurretBrush.h"
#include "Ildermoor/Building/Brushes/tests/BuildingPictures.h"
#include "Ildermoor/Building/Brushes/tests/PlacingBrushTesting.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_mouse.h>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace turretBrushTesting
{

Brush& turretBrushOf(PlayerBuildingState& state)
{
    return state.getTurretBrush();
}

bool isGreen(const Color& c)
{
    return c.g > 40 && c.g > 2 * c.r && c.g > 2 * c.b;
}

bool isRed(const Color& c)
{
    return c.r > 40 && c.r > 2 * c.g && c.r > 2 * c.b;
}

// The turret brush over one Iron cube of the edge (index 0) at the centre,
// with a starting Iron turret of size 1 chosen.
class TurretBrushOnCube : public PlacingBrushOnPlate
{
public:
    explicit TurretBrushOnCube(float edge = 4.0f, const glm::vec3& centre = glm::vec3(0.0f), int blockType = 1)
        : PlacingBrushOnPlate(turretBrushOf)
    {
        BlockPlan cube;
        cube.addBlock(centre, glm::vec3(edge), -1, 0, Color(0xff808080u), Material(0), Matrix(), blockType);
        plan().setPlan(cube);
        state().update(BlockBrushOnPlate::frameSeconds);
        state().setMirrorAxis(0);
        state().setMirrorPlanePosition(glm::vec3(0.0f));
        ironTurret = chooseIronTurretOfSizeOne();
        if (ironTurret == -1)
            ADD_FAILURE() << "no Iron turret in the starting inventory";
    }

    TurretBrush& brush() const { return state().getTurretBrush(); }
    const std::vector<cp::Turret*>& turrets() const { return state().getEntity()->get<cp::Turrets>().getTurrets(); }
    double turretChange() const
    {
        std::string text;
        std::string unit;
        return stats().formatDelta(int(CraftStat::ArmedTurrets), text, unit) +
               stats().formatDelta(int(CraftStat::UnarmedTurrets), text, unit);
    }

    int ironTurret = -1;
};

} // namespace turretBrushTesting

using turretBrushTesting::TurretBrushOnCube;

TEST(TurretBrush, TheTurretStandsOnThePickedFaceWithoutOffset)
{
    TurretBrushOnCube fixture(2.0f);
    fixture.aim({0.4f, 8.0f, -0.3f}, {0.4f, 0.0f, -0.3f});
    struct Case
    {
        int snapMode;
        glm::vec3 position;
    };
    const Case cases[] = {
        {PlayerBuildingState::BlockMiddle, {0.0f, 1.0f, 0.0f}},
        {PlayerBuildingState::NoSnap, {0.4f, 1.0f, -0.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.snapMode);
        fixture.state().setSnapMode(c.snapMode);
        const TurretBrush::Pick picked = fixture.brush().pick();
        ASSERT_NE(picked.block, nullptr);
        EXPECT_EQ(picked.face.value, 3);
        EXPECT_NEAR(picked.position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(picked.position.y, c.position.y, 1e-4f);
        EXPECT_NEAR(picked.position.z, c.position.z, 1e-4f);
    }
}

// The cube is its own mirror twin across x = 0; the click is on its +x face.
TEST(TurretBrush, AMirroredClickSendsTheMirrorImageOnTheOppositeFaceAndNoUndoStep)
{
    TurretBrushOnCube fixture;
    fixture.aim({9.0f, 0.3f, 0.2f}, {2.0f, 0.3f, 0.2f}, {0.0f, 1.0f, 0.0f});
    const int undoSteps = fixture.state().getPendingUndoSteps();

    // No turret chosen yet: the request goes out, and the session refuses it.
    EXPECT_EQ(fixture.brush().getTurretIndex(), -1);
    fixture.click(SDL_BUTTON_LEFT);
    EXPECT_TRUE(fixture.turrets().empty());
    ASSERT_FALSE(fixture.plate.session.notifications().empty());
    EXPECT_EQ(fixture.plate.session.notifications().back().text, "You don't have any of this turret.");

    fixture.state().setTurretIndex(fixture.ironTurret);
    fixture.state().setMirrorAxis(1);
    fixture.click(SDL_BUTTON_LEFT);
    ASSERT_EQ(fixture.turrets().size(), 2u);
    const Matrix& first = fixture.turrets()[0]->getEntity()->get<cp::LocalPositioner>().getLocalTransform();
    const Matrix& second = fixture.turrets()[1]->getEntity()->get<cp::LocalPositioner>().getLocalTransform();
    EXPECT_LE(glm::distance(first.getPosition(), glm::vec3(2.0f, 0.0f, 0.0f)), 1e-5f);
    EXPECT_EQ(first.getUp(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_LE(glm::distance(second.getPosition(), glm::vec3(-2.0f, 0.0f, 0.0f)), 1e-5f);
    EXPECT_EQ(second.getUp(), glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(fixture.state().getPendingUndoSteps(), undoSteps);
}

// The cube stands at x = 5: its mirror image across x = 0 meets no block.
TEST(TurretBrush, TheStatisticsGetTheMirroredTurretEvenWithoutATwinAndLoseTheGhostsOffTheCraft)
{
    TurretBrushOnCube fixture(4.0f, {5.0f, 0.0f, 0.0f});
    fixture.state().setTurretIndex(fixture.ironTurret);
    fixture.aim({5.3f, 8.0f, 0.3f}, {5.3f, 0.0f, 0.3f});
    auto ghost = std::make_shared<BlockPlan>(BlockBrushOnPlate::plate({5.0f, 2.5f, 0.0f}, glm::vec3(1.0f)));
    fixture.stats().setGhostPlans({ghost});

    fixture.frame({});
    EXPECT_EQ(fixture.turretChange(), 1.0);
    EXPECT_TRUE(fixture.stats().getGhostPlans().empty()) << "the turrets replace the ghost plans";
    fixture.state().setMirrorAxis(1);
    fixture.frame({});
    EXPECT_EQ(fixture.turretChange(), 2.0);
    EXPECT_FALSE(fixture.stats().areGhostsEmpty());

    fixture.frame({}, {glm::vec2(2.0f, 2.0f)});
    EXPECT_TRUE(fixture.stats().areGhostsEmpty());
}

TEST(TurretBrush, TheGhostHasThreeNumberedPartsInItsColour)
{
    VertexData geometry;
    TurretBrush::buildGhostTurretGeometry(2.0f, Color(TurretBrush::fittingGhost), geometry);
    ASSERT_EQ(geometry.vertices.size(), 3u * 24u);
    // Extents per part, times the size 2: the plate on the face, the body
    // above it, the barrel reaching forward along z.
    const glm::vec3 lower[] = {{-1.0f, 0.0f, -1.0f}, {-0.4f, 0.4f, -0.4f}, {-0.4f, -0.4f, -0.4f}};
    const glm::vec3 upper[] = {{1.0f, 0.4f, 1.0f}, {0.4f, 1.2f, 0.4f}, {0.4f, 0.4f, 1.6f}};
    for (uint32_t part = 0; part < 3; ++part)
    {
        SCOPED_TRACE(part);
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (std::size_t k = part * 24; k < (part + 1) * 24; ++k)
        {
            const FullVertex& vertex = geometry.vertices[k];
            EXPECT_EQ(vertex.index, part);
            EXPECT_EQ(vertex.color, Color(0x8800FF00u));
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(low[axis], lower[part][axis], 1e-5f);
            EXPECT_NEAR(high[axis], upper[part][axis], 1e-5f);
        }
    }
}

// A turret of size 1 on the cube's top (y = 2), seen from the side (+x):
// the barrel, raised 0.4 above the face, alone reaches past z = 0.5.
TEST(TurretBrush, TheGhostIsGreenWhereTheTurretFitsRedWhereNotWithItsBarrelRaised)
{
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const auto drawnOn = [&](int blockType, const char* name)
    {
        TurretBrushOnCube fixture(4.0f, glm::vec3(0.0f), blockType);
        fixture.state().setTurretIndex(fixture.ironTurret);
        fixture.aim({12.0f, 2.5f, 0.5f}, {0.0f, 2.5f, 0.5f}, {0.0f, 1.0f, 0.0f});
        fixture.pointAt(fixture.onScreen({0.5f, 1.99f, 0.0f}));
        EXPECT_EQ(fixture.brush().pick().position, glm::vec3(0.0f, 2.0f, 0.0f));
        rendering.setCamera(fixture.state().getCamera());
        const BuildingPicture picture = drawBuildingPicture(
            int(screen.x), int(screen.y), [&] { fixture.brush().render(); }, name);
        const glm::vec2 raised = fixture.onScreen({0.0f, 2.4f, 0.65f});
        const glm::vec2 low = fixture.onScreen({0.0f, 2.05f, 0.65f});
        return std::vector<Color>{picture.at(int(raised.x), int(raised.y)), picture.at(int(low.x), int(low.y))};
    };

    const std::vector<Color> hull = drawnOn(1, "turret-ghost");
    EXPECT_TRUE(turretBrushTesting::isGreen(hull[0])) << "barrel";
    EXPECT_EQ(hull[1], Color(255, 0, 0, 0)) << "below the barrel";
    // Type 7, a thruster: no turret may stand on it.
    const std::vector<Color> thruster = drawnOn(7, "turret-ghost-refused");
    EXPECT_TRUE(turretBrushTesting::isRed(thruster[0]));
}
