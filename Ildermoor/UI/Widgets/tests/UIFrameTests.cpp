/*
 * Checks the frame widget, a filled rectangle with an outline, first through its getters, dirty
 * flag and tooltip and then through what a menu draws for it. The colours are taken from the
 * palette's base colour once, at construction, so the first test changes that shared colour and
 * restores it.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Utilities/Rect.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

TEST(UIFrame, TakesItsColoursAtConstructionShowsNoTooltipAndAlwaysMarksDirty)
{
    // The base colour is shared by the whole program, so it is kept here and put back below;
    // otherwise later tests would run with the changed one.
    const Color base = ui::getBaseColor();
    ui::setBaseColor(ui::defaultBaseColor());
    Rect bounds;
    bounds.setBounds(glm::vec2(0.0f), glm::vec2(100.0f, 50.0f));
    UIFrame frame(bounds);
    EXPECT_EQ(frame.upper, glm::vec2(100.0f, 50.0f));
    // Changed only after the frame was built: the two colours checked next must still be those of
    // the default base.
    ui::setBaseColor(Color(0xff102030u));
    EXPECT_EQ(frame.getFrameColor().toInt(), 0xff71a7c9u);
    EXPECT_EQ(frame.getBackgroundColor().toInt(), 0xaa000000u);
    ui::setBaseColor(base);

    frame.setDirty(false);
    frame.setFrameColor(frame.getFrameColor());
    EXPECT_TRUE(frame.isDirty()) << "even with its own colour";
    frame.setDirty(false);
    frame.setBackgroundColor(frame.getBackgroundColor());
    EXPECT_TRUE(frame.isDirty());

    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    frame.setTooltip("Tip");
    deliver(frame, mouseMove(50.0f, 10.0f));
    // Makes sure the mouse is over the frame, so that the missing tooltip is not just a missed
    // hover.
    ASSERT_TRUE(frame.isMouseOver());
    frame.renderOverlay();
    EXPECT_TRUE(environment.tooltips.empty());
    Rect cell;
    cell.setBounds(glm::vec2(10.0f), glm::vec2(90.0f, 200.0f));
    // The whole cell: 90 - 10 wide and 200 - 10 high.
    EXPECT_EQ(frame.getPreferredSize(cell), glm::vec2(80.0f, 190.0f));
}

TEST_F(MenuDrawingTest, AFrameIsItsBackgroundWithAnOutlineOnTopAndNothingWhenHidden)
{
    UIMenu menu;
    menu.setStatusBarShown(false);
    auto* frame = static_cast<UIFrame*>(menu.addChild(new UIFrame(glm::vec2(20.0f), glm::vec2(80.0f, 60.0f))));
    frame->setFrameColor(Color(255, 0, 0));
    frame->setBackgroundColor(Color(0, 0, 255));
    const MenuPicture picture = frameOf(menu);
    EXPECT_TRUE(menuColorNear(picture.at(50, 40), Color(0, 0, 255), 0));
    // The outline lies on the pixel edges of the rectangle: the rasteriser
    // puts it into the pixels on one side of them.
    const auto redAtEither = [&](int x0, int y0, int x1, int y1)
    {
        return menuColorNear(picture.at(x0, y0), Color(255, 0, 0), 0) ||
               menuColorNear(picture.at(x1, y1), Color(255, 0, 0), 0);
    };
    EXPECT_TRUE(redAtEither(19, 40, 20, 40)) << "the outline over the background";
    EXPECT_TRUE(redAtEither(50, 19, 50, 20));
    EXPECT_TRUE(redAtEither(79, 40, 80, 40));
    EXPECT_TRUE(redAtEither(50, 59, 50, 60));
    EXPECT_TRUE(menuColorNear(picture.at(10, 10), Color(255, 255, 255), 0));
    const UIMenu::LayerBatch& batch = menu.getBatches().at(0);
    // Two triangles fill the background, and four lines of two corners each form the outline.
    EXPECT_EQ(batch.triangles.size(), 6u);
    EXPECT_EQ(batch.lines.size(), 8u);

    frame->hide();
    frameOf(menu);
    // Hiding leaves no batch at all, not merely an empty one.
    EXPECT_TRUE(menu.getBatches().empty());
}
