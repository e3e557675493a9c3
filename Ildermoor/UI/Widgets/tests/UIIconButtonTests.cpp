/*
 * Checks when an icon button highlights and reacts, and how the highlight changes its drawing. The
 * highlight is settled in update, so the tests move the mouse, update, and only then look at the
 * button or draw it.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/UI/Widgets/UIIconButton.h"
#include "Utilities/Rect.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <optional>

TEST(UIIconButton, HighlightsAndReactsOnlyWhileEnabledHoveredAndTheCursorShown)
{
    struct Case
    {
        const char* name;
        bool enabled;
        bool cursorShown;
        bool over;
        // The one expected answer for the highlight, the dirty flag and the press; it is true only
        // when the three conditions before it all hold.
        bool reacts;
    };
    const Case cases[] = {
        {"hovered", true, true, true, true},
        {"cursor hidden", true, false, true, false},
        {"disabled", false, true, true, false},
        {"not hovered", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingUIEnvironment environment;
        environment.cursorShown = c.cursorShown;
        const ScopedUIEnvironment installed(environment);
        int presses = 0;
        UIIconButton button(glm::vec2(0.0f), glm::vec2(40.0f), "icon.png", [&](UIIconButton&) { ++presses; });
        button.setEnabled(c.enabled);
        // The button spans 0 to 40, so 20 lies inside and 60 outside.
        const float x = c.over ? 20.0f : 60.0f;
        deliver(button, mouseMove(x, 20.0f));
        // Cleared after the move, so that a dirty flag seen below comes from the update.
        button.setDirty(false);
        button.update();
        EXPECT_EQ(button.isHighlighted(), c.reacts);
        EXPECT_EQ(button.isDirty(), c.reacts) << "marked when the highlight changes";
        // Pressed with button 2, which shows that the reaction is not bound to button 1.
        EXPECT_EQ(deliver(button, mousePress(2, x, 20.0f)), c.reacts);
        EXPECT_EQ(presses, c.reacts ? 1 : 0);
        EXPECT_TRUE(environment.sounds.empty());
    }
    const Rect cell = rectFrom(0, 0, 300, 10);
    // Neither the cell's width of 300 nor its height of 10 changes the answer of 40 by 40.
    EXPECT_EQ(UIIconButton(cell, "icon.png", {}).getPreferredSize(cell), glm::vec2(40.0f));
}

TEST_F(MenuDrawingTest, AHighlightedIconButtonGrowsByFiveOneLayerUp)
{
    WidgetMenu drawn;
    UIIconButton* button =
        drawn.add(new UIIconButton(glm::vec2(20.0f), glm::vec2(60.0f), "missing-icon.png", UIIconButton::Callback()));
    button->setLayer(2);
    frameOf(drawn.menu);
    std::optional<PictureExtent> picture = highlightedPictureOf(batchOf(drawn.menu, 2));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->lower, glm::vec2(20.0f));
    EXPECT_EQ(picture->upper, glm::vec2(60.0f));
    EXPECT_TRUE(batchOf(drawn.menu, 2).triangles.empty()) << "no face";
    EXPECT_TRUE(batchOf(drawn.menu, 2).lines.empty()) << "no frame";

    deliver(drawn.menu, mouseMove(40.0f, 40.0f));
    drawn.menu.update();
    frameOf(drawn.menu);
    // The picture moves up a layer instead of being drawn on both. Five pixels are added on each
    // side: 20 - 5 = 15 and 60 + 5 = 65.
    EXPECT_FALSE(highlightedPictureOf(batchOf(drawn.menu, 2)).has_value());
    picture = highlightedPictureOf(batchOf(drawn.menu, 3));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->lower, glm::vec2(15.0f));
    EXPECT_EQ(picture->upper, glm::vec2(65.0f));
}
