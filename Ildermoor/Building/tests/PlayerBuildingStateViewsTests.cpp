// Building mode's top and bottom views (keypad 1 and 2 held) where a flight
// left a craft that reaches far above its origin and to one side: the whole
// craft in view, and every pick of the mode (blocks, the block brush's
// click, the template's attach block, turrets) under the cursor.

#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Brushes/tests/BuildingPictures.h"
#include "Ildermoor/Building/Brushes/tests/PlacingBrushTesting.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Messages/BuildTurretMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace buildingViewsTesting
{

// Grey Iron hull blocks whose bounds run from x -1 to 10, y -1 to 41 and
// z -9 to 1, far off the plan's origin upwards and to one side:
//   0 the root, 2 x 2 x 2 at the origin;
//   1 a bar along +x, x from 1 to 10;
//   2 a tower on the root's top, y from 1 to 41;
//   3 a stub along -z, z from -9 to -1;
//   4 a plate beside the bar, x from 3 to 6 and z from -4.5 to -0.5, under
//     the middle of the bounds seen from above or below.
BlockPlan tallCraft()
{
    BlockPlan plan;
    const auto add = [&plan](const glm::vec3& centre, const glm::vec3& size, int parent, int index)
    { plan.addBlock(centre, size, parent, index, Color(0xff808080u), Material(0), Matrix(), 1); };
    add(glm::vec3(0.0f), glm::vec3(2.0f), -1, 0);
    add({5.5f, 0.0f, 0.0f}, {9.0f, 1.0f, 1.0f}, 0, 1);
    add({0.0f, 21.0f, 0.0f}, {1.0f, 40.0f, 1.0f}, 0, 2);
    add({0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 8.0f}, 0, 3);
    add({4.5f, 0.0f, -2.5f}, {3.0f, 1.0f, 4.0f}, 1, 4);
    return plan;
}

Brush& blockBrushOf(PlayerBuildingState& state)
{
    return state.getBlockBrush();
}

Brush& templateBrushOf(PlayerBuildingState& state)
{
    return state.getTemplateBrush();
}

// The keypad key of each view; the face of a block that looks at its camera.
struct View
{
    const char* name;
    int key;
    int faceTowardsCamera;
};
const View topView{"top view", SDLK_KP_1, 3};
const View bottomView{"bottom view", SDLK_KP_2, 2};

// The tall craft where a flight left it, in building mode with a brush
// active and no snapping, so that what is placed stands under the cursor.
class TallCraftAfterFlight : public PlacingBrushOnPlate
{
public:
    explicit TallCraftAfterFlight(Brush& (*choose)(PlayerBuildingState&))
        : PlacingBrushOnPlate(choose, tallCraft(), true)
    {
        state().setSnapMode(PlayerBuildingState::NoSnap);
        // Input learns the window's size in its update; until then it holds
        // the mouse at the origin.
        Input::getInstance()->update();
    }

    ~TallCraftAfterFlight() { releaseViewKeys(); }

    // The view's key alone held through one update of the state, which
    // places the camera (and updates the brush).
    void hold(const View& view)
    {
        releaseViewKeys();
        SessionOnTestClient::gameKey(view.key, true);
        state().update(BlockBrushOnPlate::frameSeconds);
    }

    static void releaseViewKeys()
    {
        SessionOnTestClient::gameKey(topView.key, false);
        SessionOnTestClient::gameKey(bottomView.key, false);
    }

    // The mouse stands on whole pixels: how far apart two neighbours show
    // plan points in the orthographic view.
    float pixelInPlanUnits() const
    {
        const GameCamera& camera = state().getCamera();
        return (camera.getOrthoTop() - camera.getOrthoBottom()) / Rendering::getInstance()->getRenderTargetSize().y;
    }

    // Whether a window point with its depth is drawn: in the window and
    // between the near and the far plane. The larger extent of the craft
    // fits the window exactly, so the corners of its bounds lie on the
    // border, up to rounding.
    static bool isInView(const glm::vec3& shown)
    {
        const glm::vec2 screen = Rendering::getInstance()->getRenderTargetSize();
        const float border = 0.05f;
        return shown.x >= -border && shown.x <= screen.x + border && shown.y >= -border &&
               shown.y <= screen.y + border && shown.z > 0.0f && shown.z < 1.0f;
    }

    // Where a plan point shows: window pixels and depth.
    glm::vec3 projected(const glm::vec3& planPoint) const
    {
        const glm::vec2 screen = Rendering::getInstance()->getRenderTargetSize();
        return state().getCamera().project(craftWorld().transformCoord(planPoint), screen);
    }
};

} // namespace buildingViewsTesting

using buildingViewsTesting::TallCraftAfterFlight;
using buildingViewsTesting::View;

TEST(PlayerBuildingStateViews, EveryCornerOfTheCraftsBoundsIsInTheWindowAndBetweenNearAndFar)
{
    TallCraftAfterFlight craft(buildingViewsTesting::blockBrushOf);
    const Box& bounds = craft.state().getEntity()->get<cp::BoundingBox>();
    ASSERT_GT(bounds.getUpper().y, 40.0f);
    for (const View& view : {buildingViewsTesting::topView, buildingViewsTesting::bottomView})
    {
        SCOPED_TRACE(view.name);
        craft.hold(view);
        ASSERT_TRUE(craft.state().getCamera().isOrthographic());
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 lower = bounds.getLower();
            const glm::vec3 upper = bounds.getUpper();
            const glm::vec3 point(corner & 1 ? upper.x : lower.x, corner & 2 ? upper.y : lower.y,
                                  corner & 4 ? upper.z : lower.z);
            const glm::vec3 shown = craft.projected(point);
            SCOPED_TRACE(testing::Message() << "corner " << point.x << ", " << point.y << ", " << point.z << " at "
                                            << shown.x << ", " << shown.y << ", depth " << shown.z);
            EXPECT_TRUE(craft.isInView(shown));
        }
    }
}

TEST(PlayerBuildingStateViews, AWindowPointOfAFaceTowardsTheCameraPicksThatBlock)
{
    struct Case
    {
        const View* view;
        const char* where;
        int block;
        glm::vec3 onFace;
    };
    const Case cases[] = {
        {&buildingViewsTesting::topView, "the tower's top, near the root's edge", 2, {0.2f, 41.0f, 0.1f}},
        {&buildingViewsTesting::topView, "the root's corner", 0, {-0.8f, 1.0f, 0.8f}},
        {&buildingViewsTesting::topView, "the bar's far end", 1, {9.7f, 0.5f, 0.2f}},
        {&buildingViewsTesting::topView, "the stub's far end", 3, {0.1f, 0.5f, -8.7f}},
        {&buildingViewsTesting::topView, "the plate, near the middle", 4, {4.6f, 0.5f, -3.9f}},
        {&buildingViewsTesting::bottomView, "the root's corner", 0, {-0.8f, -1.0f, 0.8f}},
        {&buildingViewsTesting::bottomView, "the bar's far end", 1, {9.7f, -0.5f, 0.2f}},
        {&buildingViewsTesting::bottomView, "the stub's far end", 3, {0.1f, -0.5f, -8.7f}},
        {&buildingViewsTesting::bottomView, "the plate, near the middle", 4, {4.6f, -0.5f, -3.9f}},
    };
    TallCraftAfterFlight craft(buildingViewsTesting::blockBrushOf);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.view->name << ": " << c.where);
        craft.hold(*c.view);
        const glm::vec3 shown = craft.projected(c.onFace);
        ASSERT_TRUE(craft.isInView(shown)) << shown.x << ", " << shown.y << ", depth " << shown.z;
        BlockPlanItem* block = nullptr;
        glm::vec3 point;
        Direction face;
        craft.state().pickBlock(glm::vec2(shown), block, point, face);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->index, c.block);
        EXPECT_EQ(face.value, c.view->faceTowardsCamera);
        blockBrushTesting::expectNear(point, c.onFace, 0.01f);
    }
}

TEST(PlayerBuildingStateViews, ABlockBrushClickPlacesTheBlockAgainstTheFaceUnderTheCursor)
{
    struct Case
    {
        const View* view;
        const char* where;
        glm::vec3 onFace;
        int parent;
        glm::vec3 placed;
    };
    const Case cases[] = {
        {&buildingViewsTesting::topView, "the tower's top", {0.2f, 41.0f, 0.1f}, 2, {0.2f, 41.5f, 0.1f}},
        {&buildingViewsTesting::bottomView, "the bar's underside", {8.7f, -0.5f, 0.2f}, 1, {8.7f, -1.0f, 0.2f}},
    };
    TallCraftAfterFlight craft(buildingViewsTesting::blockBrushOf);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.view->name << ": " << c.where);
        craft.hold(*c.view);
        const std::size_t before = craft.plan().getItems().size();
        const glm::vec2 at(craft.projected(c.onFace));
        craft.frame({}, {at});
        craft.frame({}, {at}, SDL_BUTTON_LEFT);
        craft.frame({}, {at}, SDL_BUTTON_LEFT, false);
        ASSERT_EQ(craft.plan().getItems().size(), before + 1);
        const BlockPlanItem& placed = craft.plan().getItems().back();
        blockBrushTesting::expectNear(placed.block.box.position, c.placed, craft.pixelInPlanUnits());
        ASSERT_NE(placed.parent, nullptr);
        EXPECT_EQ(placed.parent->index, c.parent);
    }
}

// A template of two cubes along x, root (3) and child (5), stands on the
// plate under the cursor; with Alt held, the block under the cursor is
// picked, and letting go of Alt attaches the template by it.
TEST(PlayerBuildingStateViews, InTheTopViewTheTemplatesAttachBlockIsTheOneUnderTheCursor)
{
    TallCraftAfterFlight craft(buildingViewsTesting::templateBrushOf);
    BlockTemplateBrush& brush = craft.state().getTemplateBrush();
    brush.setPlan(PlacingBrushOnPlate::templatePair());
    craft.hold(buildingViewsTesting::topView);

    const glm::vec3 onPlate(4.6f, 0.5f, -3.9f);
    craft.frame({}, {glm::vec2(craft.projected(onPlate))});
    blockBrushTesting::expectNear(brush.getPosition(), onPlate + glm::vec3(0.0f, 0.5f, 0.0f), craft.pixelInPlanUnits());
    craft.frame({{SDLK_LALT, true}});
    ASSERT_TRUE(brush.isPositionLocked());
    struct Case
    {
        int block;
        glm::vec3 top;
    };
    const Case cases[] = {{3, onPlate + glm::vec3(0.0f, 1.0f, 0.0f)}, {5, onPlate + glm::vec3(1.0f, 1.0f, 0.0f)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        craft.frame({}, {glm::vec2(craft.projected(c.top))});
        EXPECT_EQ(brush.pickTemplateBlock(), c.block);
    }
    craft.frame({{SDLK_LALT, false}});
    EXPECT_EQ(brush.getAttachIndex(), 5);
}

// An Iron turret on the bar, near its far end: in the top view the window
// point of its top picks it, a point beside it does not.
TEST(PlayerBuildingStateViews, InTheTopViewTheTurretUnderTheCursorIsPicked)
{
    TallCraftAfterFlight craft(buildingViewsTesting::blockBrushOf);
    Session& session = craft.state().getSession();
    const int ironTurret = craft.chooseIronTurretOfSizeOne();
    ASSERT_NE(ironTurret, -1) << "no Iron turret in the starting inventory";
    Entity& entity = *craft.state().getEntity();
    BuildTurretMessage request(session.getScene()->getSector(), craft.state().getEntityIndex(), {8.5f, 0.5f, 0.0f}, 3,
                               1, ironTurret);
    session.buildTurret(request);
    const std::vector<cp::Turret*>& turrets = entity.get<cp::Turrets>().getTurrets();
    ASSERT_EQ(turrets.size(), 1u);
    const Entity& turret = *turrets[0]->getEntity();
    const float size = turret.get<cp::Turret>().size;
    const glm::vec3 base = turret.get<cp::LocalPositioner>().getLocalTransform().getPosition();
    craft.hold(buildingViewsTesting::topView);

    craft.pointAt(glm::vec2(craft.projected(base + glm::vec3(0.0f, size, 0.0f))));
    EXPECT_EQ(craft.state().pickTurret(), turret.getIndex());
    craft.pointAt(glm::vec2(craft.projected(base + glm::vec3(0.0f, size, -size - 1.0f))));
    EXPECT_EQ(craft.state().pickTurret(), -1);
}

// What the window shows through each view's camera: with every block
// selected, the selection's wire boxes are drawn at the corners of the
// tower's top, 41 units above the plan's origin, and at the far corners of
// the plate, 6 units along x, where those corners project.
TEST(PlayerBuildingStateViews, TheSelectionsWireBoxesShowTheTowersTopAndThePlatesFarCorners)
{
    TallCraftAfterFlight craft(buildingViewsTesting::blockBrushOf);
    PlayerBuildingState& state = craft.state();
    state.selectAll();
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const auto white = [](const Color& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    for (const View& view : {buildingViewsTesting::topView, buildingViewsTesting::bottomView})
    {
        SCOPED_TRACE(view.name);
        craft.hold(view);
        rendering.setCamera(state.getCamera());
        const BuildingPicture picture = drawBuildingPicture(
            int(screen.x), int(screen.y), [&] { state.renderSelection(state.getSelection()); },
            std::string("building-") + (view.key == SDLK_KP_1 ? "top" : "bottom") + "-view");
        const float plateFace = view.key == SDLK_KP_1 ? 0.5f : -0.5f;
        const glm::vec3 corners[] = {{-0.5f, 41.0f, -0.5f}, {0.5f, 41.0f, -0.5f},     {-0.5f, 41.0f, 0.5f},
                                     {0.5f, 41.0f, 0.5f},   {6.0f, plateFace, -4.5f}, {6.0f, plateFace, -0.5f}};
        for (const glm::vec3& corner : corners)
        {
            const glm::vec3 shown = craft.projected(corner);
            SCOPED_TRACE(testing::Message()
                         << corner.x << ", " << corner.y << ", " << corner.z << " at " << shown.x << ", " << shown.y);
            ASSERT_TRUE(craft.isInView(shown));
            int lit = 0;
            for (int y = int(shown.y) - 2; y <= int(shown.y) + 2; ++y)
                for (int x = int(shown.x) - 2; x <= int(shown.x) + 2; ++x)
                    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
                        lit += white(picture.at(x, y)) ? 1 : 0;
            EXPECT_GT(lit, 0);
        }
    }
    rendering.setCamera(state.getCamera());
}
