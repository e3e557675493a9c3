/*
 * Draws tooltips into a 400 x 300 picture and compares the changed pixels with boxes worked out by
 * hand. The drawing tests pass a content position to drawnAt, or a lambda to pictureOf, and then
 * search the resulting picture by colour. Expected boxes follow from one relation: the frame lies
 * 10 pixels outside the content that getSize measures. Pixel tests and size tests therefore use
 * the same numbers and must change together.
 */
#include "MenuTesting.h"

#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/UI/Tooltip.h"
#include "Ildermoor/UI/UIPalette.h"

#include <algorithm>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace
{

const Color tooltipWhite(255, 255, 255);
const Color tooltipGreen(0, 255, 0);

// With tolerance 0, a pixel counts as drawn as soon as it differs from pure white, so the bounds
// also take in faint edges. This works only on a white background.
PixelBounds drawnBounds(const MenuPicture& picture)
{
    return boundsWhere(picture, [](const Color& color) { return !menuColorNear(color, tooltipWhite, 0); });
}

TooltipLine textLine(std::string left, int height = 20, int fontSize = 15)
{
    TooltipLine line(height, fontSize);
    line.leftText = std::move(left);
    return line;
}

// Tooltips drawn on a 400 x 300 screen.
class TooltipDrawingTest : public MenuDrawingTest
{
protected:
    TooltipDrawingTest()
    {
        setSize(400, 300);
        sampledTexelForTexel("Xolonium", 15, false);
    }

    MenuPicture drawnAt(Tooltip& tooltip, const glm::vec2& position)
    {
        return pictureOf([&] { tooltip.draw(position); });
    }
};

} // namespace

TEST_F(TooltipDrawingTest, AnEmptyTooltipIsA300By20BlackBoxWithAFrame)
{
    Tooltip tooltip;
    // Content size without lines: 280 wide and 0 high. The drawn box adds 10 on each side, so
    // content at (50, 40) gives 40 to 340 across and 30 to 50 down.
    EXPECT_EQ(tooltip.getSize(), glm::vec2(280.0f, 0.0f));
    // Switched on first so that the flag check at the end can tell whether draw restores the state
    // it found.
    rendering->enableZBuffer();
    const MenuPicture picture = drawnAt(tooltip, glm::vec2(50.0f, 40.0f));
    // The box from (40, 30) to (340, 50).
    const PixelBounds drawn = drawnBounds(picture);
    expectBounds(drawn, drawnBox(40, 30, 340, 50));
    EXPECT_TRUE(menuColorNear(picture.at(190, 45), ui::backdropColor(), 0));
    for (const auto& [x, y] : {std::pair{drawn.left, 45}, std::pair{190, drawn.top}, std::pair{drawn.right, 45},
                               std::pair{190, drawn.bottom}})
        EXPECT_TRUE(menuColorNear(picture.at(x, y), ui::borderColor(), 0)) << x << ", " << y;
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), std::make_pair(true, true)) << "put back";
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Alpha);
}

TEST_F(TooltipDrawingTest, TheWidthIs280UnderAWidestLineOf200ElseThatLinePlus80)
{
    const std::string narrow = "Shield";
    const std::string wide = "Generates energy for the shields of the ship";
    const int narrowWidth = getTextWidth("Xolonium", narrow, 15, false);
    const int wideWidth = getTextWidth("Xolonium", wide, 15, true);
    // Text widths depend on the font, so these assertions make sure that the two lines really fall
    // on either side of the 200 limit. Even the three short texts together stay under it.
    ASSERT_LT(3 * narrowWidth, 200);
    ASSERT_GE(wideWidth, 200);

    Tooltip tooltip;
    TooltipLine three = textLine(narrow, 20);
    three.centerText = narrow;
    three.rightText = narrow;
    tooltip.addLine(three);
    tooltip.addLine(TooltipLine(0, 15)); // takes no space
    EXPECT_EQ(tooltip.getSize(), glm::vec2(280.0f, 20.0f));

    TooltipLine bold = textLine("", 30);
    bold.centerText = wide;
    bold.centerBold = true;
    bold.centerItalic = true;
    tooltip.addLine(bold);
    // Heights add up as 20 + 0 + 30 = 50. The expected width was measured in bold and not in
    // italic, plus 80.
    EXPECT_EQ(tooltip.getSize(), glm::vec2(float(wideWidth + 80), 50.0f)) << "bold counts, italic does not";

    // The tooltip holds a copy.
    bold.centerText = "changed";
    bold.height = 100;
    // Index 2, because the line of height 0 is stored too.
    EXPECT_EQ(tooltip.getLines()[2].centerText, wide);
    EXPECT_EQ(tooltip.getSize().y, 50.0f);
}

TEST_F(TooltipDrawingTest, ABoxThatWouldLeaveTheScreenMovesBackInside)
{
    struct Case
    {
        const char* name;
        glm::vec2 position;
        // The drawn box, 10 outside the content after the move. For x = 200 the content goes to
        // 200 - 92 = 108, so the box starts at 98. For 200.5 the shift 92.5 is cut to 92, and the
        // box still covers the same pixels.
        PixelBounds box;
    };
    // Content 280 x 100: at (200, 250) its right edge 480 moves left by
    // int(480 - 400 + 12) = 92, its bottom 350 up by int(350 - 300 + 12) = 62.
    const Case cases[] = {
        {"inside", glm::vec2(20.0f, 30.0f), drawnBox(10, 20, 310, 140)},
        {"over the right edge", glm::vec2(200.0f, 30.0f), drawnBox(98, 20, 398, 140)},
        {"over the bottom edge", glm::vec2(20.0f, 250.0f), drawnBox(10, 178, 310, 298)},
        {"both, by fractions", glm::vec2(200.5f, 250.5f), drawnBox(98, 178, 398, 298)},
    };
    Tooltip tooltip;
    tooltip.addLine(TooltipLine(100, 15));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectBounds(drawnBounds(drawnAt(tooltip, c.position)), c.box);
    }
}

TEST_F(TooltipDrawingTest, TheMouseTooltipsContentStartsAt10Right35Down)
{
    EXPECT_EQ(Tooltip::mouseTooltipPosition(glm::vec2(100.0f, 100.0f)), glm::vec2(110.0f, 135.0f));
    Tooltip tooltip;
    const MenuPicture picture = pictureOf([&] { tooltip.drawMouseTooltip(glm::vec2(100.0f, 100.0f)); });
    // The box starts 10 outside the content, at (100, 125), and is 300 x 20. It ends exactly on
    // the screen's right edge at 400 and is not moved.
    expectBounds(drawnBounds(picture), drawnBox(100, 125, 400, 145));
}

TEST_F(TooltipDrawingTest, ALineIconShiftsTheTextsByTheLineHeight)
{
    Tooltip plain;
    TooltipLine line = textLine("Hull", 24);
    line.leftColor = tooltipGreen;
    plain.addLine(line);
    Tooltip withIcon;
    line.icon = "data/textures/no-such-icon.png";
    withIcon.addLine(line);

    const int plainColumn = firstColumnOf(drawnAt(plain, glm::vec2(50.0f, 50.0f)), tooltipGreen);
    // The text starts at the content's left edge, 50; the few pixels of slack allow for the blank
    // space before the first glyph.
    ASSERT_GE(plainColumn, 50);
    EXPECT_LT(plainColumn, 55);
    EXPECT_EQ(firstColumnOf(drawnAt(withIcon, glm::vec2(50.0f, 50.0f)), tooltipGreen), plainColumn + 24);
}

TEST_F(TooltipDrawingTest, ScriptFilledOddsDrawWithoutThrowing)
{
    Tooltip tooltip;
    tooltip.icon = "data/textures/no-such-watermark.png";
    TooltipLine sizeless = textLine("no size", 0, 0);
    sizeless.icon = "data/textures/no-such-icon.png";
    tooltip.addLine(sizeless);
    tooltip.addLine(textLine("")); // every text empty
    TooltipLine tall = textLine("tall text", 5, 40);
    tall.rightText = "right";
    tooltip.addLine(tall);
    EXPECT_NO_THROW(drawnAt(tooltip, glm::vec2(20.0f, 20.0f)));
    // Heights count as given, 0 + 20 + 5, even where the font size of 40 is larger than the line's
    // height of 5.
    EXPECT_EQ(tooltip.getSize().y, 25.0f);
}
