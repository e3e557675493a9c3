/*
 * Checks the text label: which setters mark it dirty, the flags its alignment presets store, its
 * tooltip, and its drawn text. The drawing test compares the label's glyphs with the same text
 * drawn directly through a second menu, then counts pixels to see that the text really wraps. Both
 * helpers serve that comparison.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"

#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Utilities/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Joins the glyph corners of all layers and atlases in the order the menu keeps them. The layer
// itself is lost in the result, so a test has to check it separately.
std::vector<FullVertex> labelGlyphs(const UIMenu& menu)
{
    std::vector<FullVertex> vertices;
    for (const auto& [layer, batch] : menu.getBatches())
        for (const auto& [atlas, glyphs] : batch.textData)
            vertices.insert(vertices.end(), glyphs->vertices.begin(), glyphs->vertices.end());
    return vertices;
}

// Compares corner by corner, so the order counts. Exact equality is possible because both sides
// are expected to come from the same drawing calls. The sizes are compared first, which keeps the
// index valid for b.
bool sameGlyphs(const std::vector<FullVertex>& a, const std::vector<FullVertex>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].texcoord != b[i].texcoord || a[i].color != b[i].color)
            return false;
    return true;
}

} // namespace

TEST(UILabel, SettersMarkDirtyOnlyWhenTheValueChanges)
{
    UILabel label("Start", 15, glm::vec2(0.0f), glm::vec2(100.0f, 20.0f));
    EXPECT_EQ(label.getAlignment(), 5);
    EXPECT_EQ(label.getColor(), ui::textColor());
    // The steps run in order on one label, each starting from what the last one left: "centred
    // again" changes nothing only because the step before it centred the text.
    struct Case
    {
        const char* step;
        std::function<void()> action;
        bool dirty;
    };
    const Case cases[] = {
        {"the same text", [&] { label.setText("Start"); }, false},
        {"another text of the same length", [&] { label.setText("Stark"); }, true},
        {"centred", [&] { label.setCentered(true); }, true},
        {"centred again", [&] { label.setCentered(true); }, false},
        {"not centred", [&] { label.setCentered(false); }, true},
        {"not centred again", [&] { label.setCentered(false); }, false},
        {"the same size", [&] { label.setFontSize(15); }, false},
        {"bold", [&] { label.setBold(true); }, true},
        {"italic", [&] { label.setItalic(true); }, true},
        {"the same colour", [&] { label.setColor(ui::textColor()); }, false},
        {"another colour", [&] { label.setColor(Color(255, 0, 0)); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // Reset before each step, so the flag shows the effect of that step alone.
        label.setDirty(false);
        c.action();
        EXPECT_EQ(label.isDirty(), c.dirty);
    }
}

TEST(UILabel, AlignmentPresetsSetTheirFlags)
{
    // The flags are sums: 1 top, 2 bottom, 4 left, 8 right and 16 for centring along the direction
    // that has no edge. Top left is 1 + 4 = 5, middle left 16 + 4 = 20, bottom centre 16 + 2 = 18.
    struct Case
    {
        const char* preset;
        void (UILabel::*align)();
        int flags;
    };
    const Case cases[] = {
        {"alignTopLeft", &UILabel::alignTopLeft, 5},          {"alignTopRight", &UILabel::alignTopRight, 9},
        {"alignTopCenter", &UILabel::alignTopCenter, 17},     {"alignMiddleLeft", &UILabel::alignMiddleLeft, 20},
        {"alignMiddleRight", &UILabel::alignMiddleRight, 24}, {"alignBottomLeft", &UILabel::alignBottomLeft, 6},
        {"alignBottomRight", &UILabel::alignBottomRight, 10}, {"alignBottomCenter", &UILabel::alignBottomCenter, 18},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        // A fresh label for each preset, so no flags carry over from the case before.
        UILabel label("Text", 0, 15, glm::vec2(0.0f), glm::vec2(100.0f, 20.0f));
        (label.*c.align)();
        EXPECT_EQ(label.getAlignment(), c.flags);
    }
    Rect cell;
    cell.setBounds(glm::vec2(10.0f), glm::vec2(90.0f, 200.0f));
    const UILabel fromRect("Text", 15, cell);
    EXPECT_EQ(fromRect.getAlignment(), 5);
    EXPECT_EQ(fromRect.lower, glm::vec2(10.0f));
    // The width is the cell's 90 - 10 = 80, while the height of 25 does not follow the cell's 190.
    EXPECT_EQ(fromRect.getPreferredSize(cell), glm::vec2(80.0f, 25.0f));
}

TEST(UILabel, ShowsItsTooltipWhileHovered)
{
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    UILabel label("Text", 15, glm::vec2(0.0f), glm::vec2(100.0f, 20.0f));
    label.setTooltip("Tip");
    // First beside the label, as x 150 lies beyond its right edge at 100, so the tooltip seen
    // later is due to the hover.
    deliver(label, mouseMove(150.0f, 10.0f));
    label.renderOverlay();
    EXPECT_TRUE(environment.tooltips.empty());
    deliver(label, mouseMove(50.0f, 10.0f));
    label.renderOverlay();
    ASSERT_EQ(environment.tooltips.size(), 1u);
    EXPECT_EQ(environment.tooltips[0].lines[0].text, "Tip");
}

TEST_F(MenuDrawingTest, ALabelDrawsItsTextWithAShadowWrappedToItsWidth)
{
    sampleMenuFontsTexelForTexel();
    // The rectangle is only 60 pixels wide, to make the three words need more than one line.
    const glm::vec2 lower(10.0f, 10.0f);
    const glm::vec2 upper(70.0f, 100.0f);
    UIMenu menu;
    menu.setStatusBarShown(false);
    auto* label = static_cast<UILabel*>(menu.addChild(new UILabel("wrap these words", 15, lower, upper)));
    label->setLayer(2);
    label->setColor(Color(255, 0, 0));
    const MenuPicture picture = frameOf(menu, Color(0, 0, 255));

    // The same as drawn by hand: the font, then the shadowed text with word wrap.
    UIMenu byHand;
    // The font has to be set before drawing, because the text call takes none. Size 15, neither
    // bold nor italic, matches the label as built.
    byHand.setFont("Xolonium", 15, false, false);
    // 5 is the label's top left alignment and 0x20 adds the word wrap; the last argument is the
    // layer given to the label above.
    byHand.drawTextWithShadow("wrap these words", lower, upper, 5 | 0x20, Color(255, 0, 0), 2);
    EXPECT_TRUE(sameGlyphs(labelGlyphs(menu), labelGlyphs(byHand)));
    ASSERT_EQ(menu.getBatches().count(2), 1u);

    // Red glyph pixels below the first line (10 + 18 pixels) and none right of the label.
    int belowFirstLine = 0;
    int rightOfLabel = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Red text on blue ground, so that neither the ground nor the shadow is counted as a
            // glyph pixel.
            const bool red = menuColorNear(picture.at(x, y), Color(255, 0, 0), 2);
            // Both limits leave two pixels of room: the first line ends at y 28 and the label at x
            // 70.
            belowFirstLine += red && y >= 30 ? 1 : 0;
            rightOfLabel += red && x >= 72 ? 1 : 0;
        }
    // The two counts belong together: red below shows that a further line exists, and none on the
    // right shows that no line runs past the label's edge.
    EXPECT_GT(belowFirstLine, 0);
    EXPECT_EQ(rightOfLabel, 0);
}

TEST_F(MenuDrawingTest, HiddenLabelsAndFramesAddNothing)
{
    UIMenu menu;
    menu.setStatusBarShown(false);
    // The label has text and a place in the menu, so only its being hidden can keep the batches
    // empty.
    menu.addChild(new UILabel("Hidden", 15, glm::vec2(10.0f), glm::vec2(100.0f, 40.0f)))->hide();
    frameOf(menu);
    EXPECT_TRUE(menu.getBatches().empty());
}
