/*
 * Checks how a tooltip cuts its text into pieces, measures its rows, keeps its box on the screen
 * and draws itself, and how elements pass on tooltips and hints. The drawing tests render one
 * tooltip into a picture and compare the bounds of the pixels that differ from the background with
 * bounds worked out from measured text widths, so they hold for whatever widths the font gives.
 * The button test installs a recording environment instead, which lets it tell a tooltip box from
 * a hint written into the menu.
 */
#include "MenuTesting.h"
#include "UITesting.h"
#include "WidgetTesting.h"

#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UITooltip.h"
#include "Ildermoor/UI/Widgets/UITooltipButton.h"
#include "Utilities/Rect.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

const Color uiTooltipWhite(255, 255, 255);
const Color uiTooltipGreen(0, 255, 0);

// Italic stays false, since xoloniumWidth can ask for bold but not for italic and has to match
// these pieces.
UITooltipLine uiTooltipPiece(std::string text, Color color = uiTooltipWhite, bool bold = false)
{
    return UITooltipLine{bold, false, color, std::move(text)};
}

// Measures in size 13, the size a fresh tooltip reports. A line feed in the text is measured along
// with it, as the tooltip does with its pieces.
int xoloniumWidth(const std::string& text, bool bold = false)
{
    return getTextWidth("Xolonium", text, 13, bold);
}

// Everything that is not the white background.
PixelBounds uiTooltipBounds(const MenuPicture& picture)
{
    // With a tolerance of 0 even the faintest edge pixel counts. White glyphs drop out of these
    // bounds, so a test that needs the glyphs themselves draws them in green.
    return boundsWhere(picture, [](const Color& color) { return !menuColorNear(color, uiTooltipWhite, 0); });
}

// Tooltips in "Xolonium" 13, sampled texel for texel.
class UITooltipDrawingTest : public MenuDrawingTest
{
protected:
    // gtest builds a new fixture for each test, so this runs ahead of each test body and its first
    // picture.
    UITooltipDrawingTest() { sampledTexelForTexel("Xolonium", 13, false); }

    MenuPicture drawnAt(const UITooltip& tooltip, float x, float y)
    {
        return pictureOf([&] { tooltip.drawAt(x, y); });
    }
};

} // namespace

TEST(UITooltip, AddLineCutsThePiecesAfterEachLineFeedInTheLinesStyle)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> pieces;
    };
    // The line feed stays at the end of its piece and closes that row. So "a\n" gives one piece
    // and no empty second one, while "\n\nc" gives two pieces that are nothing but a line feed.
    const Case cases[] = {
        {"a\nb", {"a\n", "b"}},
        {"a\n", {"a\n"}},
        {"", {}},
        {"\n\nc", {"\n", "\n", "c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        UITooltip tooltip;
        // Both flags are set and the colour is not white, so a piece that lost the style of its
        // line fails below.
        tooltip.addLine(UITooltipLine{true, true, uiTooltipGreen, c.text});
        std::vector<std::string> pieces;
        for (const UITooltipLine& piece : tooltip.getLines())
        {
            pieces.push_back(piece.text);
            EXPECT_TRUE(piece.bold && piece.italic);
            EXPECT_EQ(piece.color, uiTooltipGreen);
        }
        EXPECT_EQ(pieces, c.pieces);
    }

    UITooltip tooltip;
    tooltip.addLines({uiTooltipPiece("one\ntwo"), uiTooltipPiece("three")});
    // "one\ntwo" gives two pieces and "three" one. The ASSERT ends the test before index 2 could
    // reach past a shorter list.
    ASSERT_EQ(tooltip.getLines().size(), 3u);
    EXPECT_EQ(tooltip.getLines()[2].text, "three");
    tooltip.clear();
    EXPECT_TRUE(tooltip.getLines().empty());
    // The mouse's x is kept and y grows by 25: 40 becomes 65.
    EXPECT_EQ(UITooltip::positionBelowMouse(30, 40), glm::vec2(30.0f, 65.0f));
}

TEST_F(UITooltipDrawingTest, RowsAdd15Point95PixelsAndTheWidestRowGivesTheWidth)
{
    UITooltip tooltip;
    EXPECT_EQ(tooltip.getFontSize(), 13);
    EXPECT_EQ(tooltip.getSize(), glm::vec2(0.0f, 15.0f)) << "empty: one row";

    tooltip.addLines({uiTooltipPiece("Hull\n"), uiTooltipPiece("Shield\n"), uiTooltipPiece("Energy")});
    // The first row counts 15 and each further one 15.95, so three rows give 15 + 2 * 15.95 =
    // 46.9. The sum is not exact in float, hence the tolerance.
    EXPECT_NEAR(tooltip.getSize().y, 46.9f, 1e-4f);
    tooltip.clear();
    tooltip.addLines({uiTooltipPiece("Hull\n"), uiTooltipPiece("Shield\n"), uiTooltipPiece("Energy\n")});
    EXPECT_NEAR(tooltip.getSize().y, 62.85f, 1e-4f) << "a last line feed adds an empty row";
    EXPECT_EQ(tooltip.getSize().x,
              float(std::max({xoloniumWidth("Hull\n"), xoloniumWidth("Shield\n"), xoloniumWidth("Energy\n")})));

    // Pieces of one row add up, bold counts; the line feed is part of its piece.
    tooltip.clear();
    tooltip.addLines(
        {uiTooltipPiece("Shield: "), uiTooltipPiece("120\n", uiTooltipGreen, true), uiTooltipPiece("Hull")});
    // "Shield: " has no line feed, so "120\n" continues its row and the two widths are added, the
    // second measured in bold.
    const float rowWidth = float(xoloniumWidth("Shield: ") + xoloniumWidth("120\n", true));
    EXPECT_EQ(tooltip.getSize(), glm::vec2(rowWidth, 15.0f + 15.95f));
    EXPECT_EQ(tooltip.getOuterSize(), tooltip.getSize() + glm::vec2(10.0f));
}

TEST_F(UITooltipDrawingTest, TheBoxStaysInsideTheRightAndBottomEdgesOnly)
{
    // A height of 100 is small enough for a box of 25 at y 90 to hang over the bottom.
    setSize(1920, 100);
    UITooltip tooltip;
    tooltip.addLine(uiTooltipPiece("Hull"));
    // The box is (w + 10) x 25.
    const float w = float(xoloniumWidth("Hull"));
    struct Case
    {
        const char* name;
        glm::vec2 position;
        PixelBounds box;
    };
    // The bottom works like the right edge: 90 + 25 is 115, which is 15 too far, and with the
    // margin of 2 the box moves up by 17 to 73 and ends at 98.
    const Case cases[] = {
        {"inside", {20.0f, 30.0f}, drawnBox(20.0f, 30.0f, 30.0f + w, 55.0f)},
        // Moved left by (1910 + w) - 1920 + 2: it ends at 1918.
        {"past the right edge", {1900.0f, 30.0f}, drawnBox(1908.0f - w, 30.0f, 1918.0f, 55.0f)},
        {"past the bottom", {20.0f, 90.0f}, drawnBox(20.0f, 73.0f, 30.0f + w, 98.0f)},
        // Not moved at the left and top edges: cut off there.
        {"before the left and top", {-5.0f, -6.0f}, PixelBounds{0, 0, int(5.0f + w) - 1, 19}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectBounds(uiTooltipBounds(drawnAt(tooltip, c.position.x, c.position.y)), c.box);
    }

    // A fraction of overhang is cut off the shift: the box ends up to a pixel later.
    const PixelBounds fraction = uiTooltipBounds(drawnAt(tooltip, 1900.5f, 30.0f));
    // The overhang is (1910.5 + w) - 1920 + 2 = w - 7.5, cut to w - 8, so the box ends at 1918.5
    // instead of 1918. Its last pixel column may be 1917 or 1918.
    EXPECT_GE(fraction.right, 1917);
    EXPECT_LE(fraction.right, 1918);
}

TEST_F(UITooltipDrawingTest, ABlackFramedBoxWithThePiecesInRowsAndTheDepthStateBack)
{
    setSize(300, 120);
    UITooltip tooltip;
    tooltip.addLines({uiTooltipPiece("H"), uiTooltipPiece("H\n", uiTooltipGreen), uiTooltipPiece("H")});
    // Switched on before drawing, so that the two true flags afterwards show a state that was
    // restored.
    rendering->enableZBuffer();
    // Blue fails both the white and the green test further down, so the background cannot be
    // mistaken for glyphs of either piece.
    const Color blue(0, 0, 255);
    const MenuPicture picture = pictureOf([&] { tooltip.drawAt(40.0f, 30.0f); }, blue);
    EXPECT_EQ(RenderingTestAccess::getZBufferFlags(*rendering), std::make_pair(true, true)) << "put back";
    EXPECT_EQ(RenderingTestAccess::getBlendMode(*rendering), Rendering::BlendMode::Alpha);

    // Two rows: 10 + 15 + 15.95 pixels high.
    const PixelBounds box =
        boundsWhere(picture, [&blue](const Color& color) { return !menuColorNear(color, blue, 0); });
    expectBounds(box, drawnBox(40.0f, 30.0f, 50.0f + tooltip.getSize().x, 70.95f));
    EXPECT_TRUE(menuColorNear(picture.at(box.left, 50), ui::borderColor(), 0));
    EXPECT_TRUE(menuColorNear(picture.at(box.left + 2, 32), ui::backdropColor(), 0));

    // The green piece follows the first white one on its row; the second
    // white one starts the next row, 15 whole pixels lower, at the left.
    // Glyphs of this size have few fully covered pixels: a channel above
    // the frame's grey (102) counts, the same coverage for both colours.
    const PixelBounds white =
        boundsWhere(picture, [](const Color& color) { return color.r > 110 && color.g > 110 && color.b > 110; });
    // The limits on red and blue keep white glyphs out of the green bounds.
    const PixelBounds green =
        boundsWhere(picture, [](const Color& color) { return color.g > 110 && color.r < 40 && color.b < 40; });
    EXPECT_GE(white.left, 45);
    // Both glyphs are an "H" with the same space before it, so their left edges lie exactly one
    // piece width apart.
    EXPECT_EQ(green.left, white.left + xoloniumWidth("H"));
    EXPECT_EQ(green.top, white.top);
    // White covers both rows: its top comes from the first piece and its bottom from the third,
    // while green lies on the first row alone.
    EXPECT_EQ(white.bottom, green.bottom + 15);
}

TEST_F(UITooltipDrawingTest, DrawPutsThePiecesAloneRightOrLeftOfThePoint)
{
    UITooltip tooltip;
    // A right bound of -1 means that no pixel matched.
    EXPECT_EQ(uiTooltipBounds(pictureOf([&] { tooltip.draw(100, 40, false, 0); })).right, -1) << "nothing";

    tooltip.addLine(uiTooltipPiece("Hull", uiTooltipGreen));
    const int w = xoloniumWidth("Hull");
    const PixelBounds left = uiTooltipBounds(pictureOf([&] { tooltip.draw(100, 40, false, 0); }));
    const PixelBounds right = uiTooltipBounds(pictureOf([&] { tooltip.draw(100, 40, true, 0); }));
    // The outline reaches a pixel beyond the glyphs; no box around them.
    EXPECT_GE(left.left, 99);
    EXPECT_LE(left.right, 100 + w + 1);
    EXPECT_GE(left.top, 39);
    EXPECT_LT(left.bottom, 40 + 15);
    // With true the text ends at x 100 instead of starting there, so it spans 100 - w to 100, plus
    // the outline's pixel on each side.
    EXPECT_GE(right.left, 99 - w);
    EXPECT_LE(right.right, 101);
    EXPECT_EQ(right.top, left.top);
}

TEST_F(UITooltipDrawingTest, TheClientsEnvironmentDrawsAHoveredElementsTooltip25PixelsBelowTheMouse)
{
    setSize(300, 120);
    const Input input(nullptr, width, height);
    UILog log;
    // Recording replaces render but not renderOverlay, so the overlay is the work of UIElement
    // itself. No recording environment is installed, so the tooltip is really drawn.
    RecordingElement element(log, "element", glm::vec2(20.0f, 10.0f), glm::vec2(120.0f, 40.0f));
    element.setTooltip({uiTooltipPiece("Hull\n"), uiTooltipPiece("Shield")});
    deliver(element, mouseMove(50.0f, 20.0f));
    const MenuPicture picture = pictureOf([&] { element.renderOverlay(); });

    UITooltip expected;
    expected.addLines(element.getTooltipLines());
    const glm::vec2 outer = expected.getOuterSize();
    // The mouse at (50, 20) puts the box at (50, 45). Its size comes from a second tooltip filled
    // with the element's own lines.
    expectBounds(uiTooltipBounds(picture), drawnBox(50.0f, 45.0f, 50.0f + outer.x, 45.0f + outer.y));
    EXPECT_TRUE(menuColorNear(picture.at(52, 47), ui::backdropColor(), 0));
}

TEST(UITooltipButton, WritesItsHintIntoTheMenusHintLineWhileHoveredAndEnabled)
{
    // Declared before the scope that installs it and before the menu, so it is destroyed after
    // both.
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    UIMenu menu;
    auto* button = static_cast<UITooltipButton*>(
        menu.addChild(new UITooltipButton(&menu, "Play", "Starts a new game", rectFrom(0, 0, 100, 40))));
    // Lies at y 50 to 90, clear of the mouse at y 20, so its own hint must not replace that of the
    // first button.
    auto* other = static_cast<UITooltipButton*>(menu.addChild(
        new UITooltipButton(&menu, "Quit", "Ends the game", glm::vec2(0.0f, 50.0f), glm::vec2(100.0f, 90.0f))));
    EXPECT_EQ(other->getCaption(), "Quit");
    EXPECT_EQ(other->getHint(), "Ends the game");

    // The move tells the menu where the mouse is, and the update writes the hint. That is why each
    // later change is followed by another update before the hint is read.
    deliver(menu, mouseMove(50.0f, 20.0f));
    menu.update();
    EXPECT_EQ(menu.getHintText(), "Starts a new game");

    button->setTooltip("Starts a session");
    EXPECT_TRUE(button->getTooltipLines().empty()) << "a hint, not a tooltip box";
    menu.update();
    EXPECT_EQ(menu.getHintText(), "Starts a session");
    button->renderOverlay();
    EXPECT_TRUE(environment.tooltips.empty());

    // The mouse has not moved, so the empty hint comes from disabling alone and shows that an old
    // hint does not stay behind.
    button->setEnabled(false);
    menu.update();
    EXPECT_EQ(menu.getHintText(), "") << "disabled: no hint";
}
