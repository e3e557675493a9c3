// The brushes that select and paint blocks, driven by mouse frames through
// GameInput over a row of blocks seen from above.

#include "Ildermoor/Building/Brushes/ColorBrush.h"
#include "Ildermoor/Building/Brushes/FrameSelectionBrush.h"
#include "Ildermoor/Building/Brushes/SelectionBrush.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace selectionAndColorBrushTesting
{

using Button = EditedCraft::Button;

// Blocks 0, 1 and 2 in a row along x at 0, 3 and 6, block 3 at x = 4.2,
// all 1 x 1 x 1 and children of block 0; seen from 20 above x = 3.
struct RowOfBlocks : EditedCraft
{
    RowOfBlocks()
        : EditedCraft(planOf({{glm::vec3(0.0f)},
                              {glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0},
                              {glm::vec3(6.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0},
                              {glm::vec3(4.2f, 0.0f, 0.0f), glm::vec3(1.0f), 0}}))
    {
        look(glm::vec3(3.0f, 20.0f, 0.0f), glm::vec3(3.0f, 0.0f, 0.0f));
    }

    // The middle of a block's top face on the screen.
    glm::vec2 over(int block) const
    {
        return onScreen(craftPlan().getBlock(block)->block.box.position + glm::vec3(0.0f, 0.5f, 0.0f));
    }

    Color colorOf(int block) const { return craftPlan().getBlock(block)->block.color; }
};

} // namespace selectionAndColorBrushTesting

TEST(SelectionBrush, TheHeldButtonSelectsWhatTheMousePassesAndCtrlTakesItOut)
{
    selectionAndColorBrushTesting::RowOfBlocks craft;
    PlayerBuildingState& state = craft.state;
    state.selectSelectionBrush();
    using Button = selectionAndColorBrushTesting::Button;

    craft.frame(craft.over(1));
    EXPECT_TRUE(state.getSelection().empty()) << "no button, no selection";
    craft.frame(craft.over(0), Button::Down);
    craft.frame(EditedCraft::middle() + glm::vec2(0.0f, 200.0f));
    craft.frame(craft.over(1));
    EXPECT_EQ(state.getSelection(), std::set<int>({0, 1}));
    craft.frame(craft.over(1), Button::Up);
    craft.frame(craft.over(2));
    EXPECT_EQ(state.getSelection(), std::set<int>({0, 1}));

    EditedCraft::holdCtrl(true);
    craft.frame(craft.over(0), Button::Down);
    craft.frame(craft.over(2));
    EditedCraft::holdCtrl(false);
    EXPECT_EQ(state.getSelection(), std::set<int>({1}));
}

TEST(FrameSelectionBrush, SelectsTheBlocksWhollyInsideTheFrameWhicheverWayItIsDragged)
{
    selectionAndColorBrushTesting::RowOfBlocks craft;
    PlayerBuildingState& state = craft.state;
    FrameSelectionBrush& brush = state.getFrameSelectionBrush();
    state.selectFrameSelectionBrush();
    using Button = selectionAndColorBrushTesting::Button;
    // From (-1, -1) to (4, 1) on the top faces' height: blocks 0 and 1;
    // block 3 reaches past x = 4 and block 2 lies outside.
    const glm::vec2 upperLeft = craft.onScreen(glm::vec3(-1.0f, 0.5f, -1.0f));
    const glm::vec2 lowerRight = craft.onScreen(glm::vec3(4.0f, 0.5f, 1.0f));
    ASSERT_LT(upperLeft.x, lowerRight.x);
    ASSERT_LT(upperLeft.y, lowerRight.y);

    for (const bool backwards : {false, true})
    {
        SCOPED_TRACE(backwards ? "from the lower right" : "from the upper left");
        state.clearSelection();
        state.selectBlock(2);
        const glm::vec2 start = backwards ? lowerRight : upperLeft;
        const glm::vec2 end = backwards ? upperLeft : lowerRight;
        craft.frame(start, Button::Down);
        craft.frame(0.5f * (start + end));
        craft.frame(end);
        EXPECT_EQ(brush.getFrameSet(), std::set<int>({0, 1})) << "shown while dragged";
        EXPECT_EQ(state.getSelection(), std::set<int>({2})) << "the selection changes on release";
        craft.frame(end, Button::Up);
        EXPECT_EQ(state.getSelection(), std::set<int>({0, 1}));
        EXPECT_TRUE(brush.getFrameSet().empty());
    }

    // Ctrl on release adds to the selection.
    state.clearSelection();
    state.selectBlock(2);
    craft.frame(upperLeft, Button::Down);
    craft.frame(lowerRight);
    EditedCraft::holdCtrl(true);
    craft.frame(lowerRight, Button::Up);
    EditedCraft::holdCtrl(false);
    EXPECT_EQ(state.getSelection(), std::set<int>({0, 1, 2}));

    // A click without moving selects nothing: it empties the selection
    // unless Ctrl is held.
    const glm::vec2 beside = craft.onScreen(glm::vec3(1.5f, 0.5f, 0.0f));
    EditedCraft::holdCtrl(true);
    craft.frame(beside, Button::Down);
    craft.frame(beside, Button::Up);
    EditedCraft::holdCtrl(false);
    EXPECT_EQ(state.getSelection(), std::set<int>({0, 1, 2}));
    craft.frame(beside, Button::Down);
    craft.frame(beside, Button::Up);
    EXPECT_TRUE(state.getSelection().empty());
}

// Where a flight left the craft (turned, moved, its centre of rotation away
// from its origin), a frame just around where three of its blocks are drawn
// selects exactly those three.
TEST(FrameSelectionBrush, AfterAFlightAFrameAroundDrawnBlocksSelectsExactlyThem)
{
    EditedCraft craft(unequalBlocksPlan(), true);
    PlayerBuildingState& state = craft.state;
    state.selectFrameSelectionBrush();
    craft.look({1.0f, 20.0f, -0.5f}, {1.0f, 0.0f, -0.5f});
    glm::vec2 lower(1e9f);
    glm::vec2 upper(-1e9f);
    for (const int block : {0, 2, 3})
    {
        const Box& box = craft.craftPlan().getBlock(block)->block.box;
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 sign((corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                                 (corner & 4) != 0 ? 0.5f : -0.5f);
            const glm::vec2 at = craft.onScreen(box.position + sign * box.size);
            lower = glm::min(lower, at);
            upper = glm::max(upper, at);
        }
    }
    using Button = selectionAndColorBrushTesting::Button;
    craft.frame(lower - glm::vec2(2.0f), Button::Down);
    craft.frame(upper + glm::vec2(2.0f));
    craft.frame(upper + glm::vec2(2.0f), Button::Up);
    EXPECT_EQ(state.getSelection(), std::set<int>({0, 2, 3}));
}

TEST(FrameSelectionBrush, ABlockReachingPastTheFarPlaneIsNotInTheFrame)
{
    // Seen along -z from the origin with the far plane at 10: the whole
    // screen as the frame.
    Camera camera;
    camera.setAspectRatio(1.0f);
    camera.setFarPlane(10.0f);
    camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const BlockPlan plan = EditedCraft::planOf({{glm::vec3(0.0f, 0.0f, -5.0f)},
                                                {glm::vec3(0.0f, 0.0f, -9.8f), glm::vec3(1.0f), 0},
                                                {glm::vec3(0.0f, 0.0f, -12.0f), glm::vec3(1.0f), 0}});
    const glm::vec2 screen(400.0f, 400.0f);
    std::set<int> found = {7};
    FrameSelectionBrush::collectBlocksInFrame(plan.getItems(), Matrix(), camera.getViewMatrix(),
                                              camera.getProjectionMatrix(), screen, glm::vec2(0.0f), screen, found);
    EXPECT_EQ(found, std::set<int>({0}));
}

TEST(ColorBrush, PaintsTheColourOrTheMaterialsOwnAndSkipsWhatItHas)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f), glm::vec3(1.0f), -1, 0},
                                           {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0, 1},
                                           {glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0, 2}}));
    ColorBrush& brush = craft.state.getColorBrush();
    const auto colorOf = [&](int block) { return craft.craftPlan().getBlock(block)->block.color; };

    // No colour: each block in its material's own.
    brush.setPaintColor(Color(0u));
    for (const int block : {0, 1, 2})
        brush.paint(block);
    for (const int block : {0, 1, 2})
        EXPECT_EQ(colorOf(block), Material(block).getBlockColor()) << block;
    EXPECT_NE(colorOf(0), colorOf(1));
    EXPECT_EQ(craft.state.getUndoStack().size(), 3u);

    // Opaque black is a colour like any other; a block that has it, or was
    // just sent it, takes no request; an index that names no block neither.
    brush.setPaintColor(Color(0xff000000u));
    brush.paint(0);
    EXPECT_EQ(colorOf(0), Color(0xff000000u));
    brush.paint(0);
    brush.paint(-1);
    brush.paint(17);
    EXPECT_EQ(craft.state.getUndoStack().size(), 4u);
}

TEST(ColorBrush, AStrokeSendsOneRequestPerBlockAndForgetsThemAfterASecond)
{
    selectionAndColorBrushTesting::RowOfBlocks craft;
    PlayerBuildingState& state = craft.state;
    state.selectColorBrush();
    state.getColorBrush().setPaintColor(Color(0xffff0000u));
    using Button = selectionAndColorBrushTesting::Button;

    craft.frame(craft.over(0), Button::Down);
    craft.frame(craft.over(0));
    craft.frame(craft.over(0));
    EXPECT_EQ(state.getUndoStack().size(), 1u) << "holding over one block sends one request";
    craft.frame(craft.over(1));
    craft.frame(craft.over(2));
    EXPECT_EQ(state.getUndoStack().size(), 3u);
    for (const int block : {0, 1, 2})
        EXPECT_EQ(craft.colorOf(block), Color(0xffff0000u)) << block;

    // Undo turns block 2 back; the brush still remembers sending it red.
    state.undo();
    EXPECT_EQ(craft.colorOf(2), Color(0xff808080u));
    craft.frame(craft.over(2));
    EXPECT_EQ(craft.colorOf(2), Color(0xff808080u));
    // A second without a request forgets, and the block is painted again.
    craft.frame(craft.over(2), Button::Up, 1.0f);
    EXPECT_TRUE(state.getColorBrush().getPaintedBlocks().empty());
    craft.frame(craft.over(2), Button::Down);
    EXPECT_EQ(craft.colorOf(2), Color(0xffff0000u));
    EXPECT_EQ(state.getUndoStack().size(), 3u);
    craft.frame(craft.over(2), Button::Up);
}

TEST(ColorBrush, WithMirroringABlockAndItsPartnerTakeTwoRequests)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)},
                                           {glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0},
                                           {glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0},
                                           {glm::vec3(2.0f, 0.0f, 2.0f), glm::vec3(1.0f), 0}}));
    PlayerBuildingState& state = craft.state;
    state.setMirrorPlanePosition(glm::vec3(0.0f));
    state.setMirrorAxis(1);
    state.selectColorBrush();
    state.getColorBrush().setPaintColor(Color(0xff0000ffu));
    craft.look(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f));
    using Button = EditedCraft::Button;

    craft.frame(craft.onScreen(glm::vec3(2.0f, 0.5f, 0.0f)), Button::Down);
    EXPECT_EQ(craft.craftPlan().getBlock(1)->block.color, Color(0xff0000ffu));
    EXPECT_EQ(craft.craftPlan().getBlock(2)->block.color, Color(0xff0000ffu));
    EXPECT_EQ(state.getUndoStack().size(), 2u);
    // A block without a partner is painted alone.
    craft.frame(craft.onScreen(glm::vec3(2.0f, 0.5f, 2.0f)));
    EXPECT_EQ(state.getUndoStack().size(), 3u);
    craft.frame(craft.onScreen(glm::vec3(2.0f, 0.5f, 2.0f)), Button::Up);
}
