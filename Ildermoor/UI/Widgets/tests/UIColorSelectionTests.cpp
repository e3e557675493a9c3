#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/Widgets/UIColorSelection.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Utilities/Color.h"
#include "Utilities/ColorHSV.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

std::string colorSelectionText(const Color& color)
{
    std::ostringstream text;
    text << color;
    return text.str();
}

// Writes each hook it runs into its log, the colour as "(a255r..g..b..)".
class RecordingColorSelection : public UIColorSelection
{
public:
    using UIColorSelection::UIColorSelection;

    std::vector<std::string> log;

    void onColorChanged(Color color) override { log.push_back("changed " + colorSelectionText(color)); }
    void onAccept(Color color) override { log.push_back("accept " + colorSelectionText(color)); }
    void onCancel() override { log.push_back("cancel"); }
};

// A menu without status bar holding a picker from (0, 30): its title bar
// runs from y 0 to 30, the disc's centre lies at (120, 150), the value bar
// from (240, 50) to (280, 250), the red, green and blue boxes at x 340 to
// 390 from y 50, 90 and 130, 30 high, Accept from (10, 240) to (251, 270).
struct ColorSelectionMenu
{
    UIMenu menu;
    RecordingColorSelection* picker;

    explicit ColorSelectionMenu(const glm::vec2& lower = glm::vec2(0.0f, 30.0f))
        : picker(new RecordingColorSelection(&menu, lower))
    {
        menu.setStatusBarShown(false);
        menu.addChild(picker);
    }

    bool send(InputEvent&& event) { return menu.receive(event); }
    // A press and its release at the point.
    void click(float x, float y)
    {
        send(mousePress(1, x, y));
        send(mouseRelease(1, x, y));
    }
    // The box at the row (0 red, 1 green, 2 blue).
    UITextBox& box(int row) const
    {
        const glm::vec2 inside(360.0f, 65.0f + 40.0f * float(row));
        for (UIElement* child : picker->getChildren())
            if (auto* textBox = dynamic_cast<UITextBox*>(child);
                textBox != nullptr && textBox->getRect().containsStrictly(inside))
                return *textBox;
        throw std::runtime_error("no colour box there");
    }
    std::vector<std::string> boxTexts() const { return {box(0).getText(), box(1).getText(), box(2).getText()}; }
};

} // namespace

TEST(UIColorSelection, ThePointGivesHueAndSaturationAndTheExactCentreAGrey)
{
    ColorSelectionMenu picking;
    UIColorSelection& picker = *picking.picker;
    EXPECT_EQ(picker.getSize(), glm::vec2(512.0f, 250.0f)) << "up to (512, 280)";
    EXPECT_EQ(picker.getCaption(), "Color Selection");
    EXPECT_TRUE(picker.isCloseable());
    EXPECT_TRUE(picker.movable);
    EXPECT_EQ(picking.boxTexts(), (std::vector<std::string>{"", "", ""})) << "empty until the first colour";

    struct Case
    {
        const char* name;
        glm::vec2 point;
        float value;
        Color expected;
    };
    const Case cases[] = {
        {"the centre: a grey of the value", {0.0f, 0.0f}, 0.5f, ColorARGB(1.0f, 0.5f, 0.5f, 0.5f)},
        {"right of the centre: hue 0", {100.0f, 0.0f}, 1.0f, Color(255, 0, 0)},
        {"below the centre: hue 90", {0.0f, 100.0f}, 1.0f, ColorHSV(90.0f, 1.0f, 1.0f)},
        // The angle's factor makes -90.00008 of it, which wraps to 269.99992.
        {"above the centre: hue -90 wraps to 269", {0.0f, -100.0f}, 1.0f, ColorHSV(269.0f, 1.0f, 1.0f)},
        {"half way out: saturation 0.5", {-50.0f, 0.0f}, 0.8f, ColorHSV(180.0f, 0.5f, 0.8f)},
        {"beyond the rim: on the rim", {300.0f, 0.0f}, 1.0f, Color(255, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        picker.setValue(c.value);
        picker.setPoint(c.point);
        EXPECT_EQ(picker.getColor(), c.expected);
        EXPECT_LE(glm::length(picker.getPoint()), 100.0f);
    }
    EXPECT_EQ(picker.getPoint(), glm::vec2(100.0f, 0.0f));
    picker.setValue(0.25f);
    EXPECT_EQ(picker.getFullValueColor(), Color(255, 0, 0));
    picker.setPoint(glm::vec2(0.0f));
    EXPECT_EQ(picker.getFullValueColor(), Color(255, 255, 255));
}

TEST(UIColorSelection, SetColorAndTheBoxesEachReportTwiceAndOnlySetColorRewritesTheBoxes)
{
    ColorSelectionMenu picking;
    UIColorSelection& picker = *picking.picker;
    std::vector<std::string>& log = picking.picker->log;

    picker.setColor(Color(255, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"changed (a255r255g0b0)", "changed (a255r255g0b0)"}));
    EXPECT_EQ(picking.boxTexts(), (std::vector<std::string>{"255", "0", "0"}));
    EXPECT_EQ(picker.getPoint(), glm::vec2(100.0f, 0.0f));

    // A grey lies at the centre; its value is kept.
    log.clear();
    picker.setColor(Color(102, 102, 102));
    EXPECT_EQ(picker.getPoint(), glm::vec2(0.0f));
    EXPECT_EQ(picker.getColor(), Color(102, 102, 102));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(picking.boxTexts(), (std::vector<std::string>{"102", "102", "102"}));

    log.clear();
    picking.box(0).setText("0");
    picking.box(1).setText("0");
    picking.box(2).setText("255");
    picker.updateFromTextBoxes();
    // The point's report still has the grey's value; the hue of 240 turned
    // into a point and back comes out a hair below 240, which counts as 239.
    EXPECT_EQ(log, (std::vector<std::string>{"changed (a255r0g2b102)", "changed (a255r0g4b255)"}));
    EXPECT_EQ(picker.getColor(), ColorHSV(239.0f, 1.0f, 1.0f));
    EXPECT_EQ(picking.boxTexts(), (std::vector<std::string>{"0", "0", "255"})) << "left as they were";
    EXPECT_EQ(picker.getValue(), 1.0f);
    // Hue 240 lies above and left of the centre.
    EXPECT_NEAR(picker.getPoint().x, -50.0f, 0.01f);
    EXPECT_NEAR(picker.getPoint().y, -86.6f, 0.01f);
}

TEST(UIColorSelection, TypedChannelsAreDigitsClampedTo255AndAnEmptyBoxReadsZero)
{
    ColorSelectionMenu picking;
    UIColorSelection& picker = *picking.picker;
    picker.setColor(Color(0, 0, 0));
    const float valueBefore = picker.getValue();

    picking.click(360.0f, 65.0f);
    ASSERT_EQ(picking.menu.getPriorityElement(), &picking.box(0)) << "the red box has the focus";
    picking.picker->log.clear();
    for (const char* typed : {"3", "x", "0", "0"})
        picking.send(TextInputEvent(typed));
    EXPECT_EQ(picking.box(0).getText(), "255") << "300 clamped; the letter refused";
    EXPECT_EQ(picker.getColor(), Color(255, 0, 0));
    EXPECT_NE(picker.getValue(), valueBefore) << "the value moved with the edit";
    EXPECT_EQ(picking.picker->log.size(), 8u) << "two reports for each edit, the refused letter's too";

    for (int backspace = 0; backspace < 3; ++backspace)
    {
        picking.send(KeyboardInputEvent(8, 1));
        picking.send(KeyboardInputEvent(8, 0));
    }
    EXPECT_EQ(picking.box(0).getText(), "0") << "emptied";
    EXPECT_EQ(picker.getColor(), Color(0, 0, 0));
    EXPECT_EQ(picking.boxTexts(), (std::vector<std::string>{"0", "0", "0"}));

    // A number too long for an int is more than 255 as well.
    picking.box(0).setText("");
    picking.send(TextInputEvent("99999999999"));
    EXPECT_EQ(picking.box(0).getText(), "255");
}

TEST(UIColorSelection, TheDiscTakesPressesAndHeldButtonsWithinATenthBeyondItsRimAndTheBarSetsTheValue)
{
    ColorSelectionMenu picking;
    UIColorSelection& picker = *picking.picker;
    picker.setValue(0.6f);

    // The exact centre: the grey of the value, in the boxes too.
    EXPECT_TRUE(picking.send(mousePress(3, 120.0f, 150.0f)));
    EXPECT_EQ(picker.getPoint(), glm::vec2(0.0f));
    EXPECT_EQ(picker.getColor(), ColorARGB(1.0f, 0.6f, 0.6f, 0.6f));
    EXPECT_EQ(picking.boxTexts(), (std::vector<std::string>{"153", "153", "153"}));

    // Dragged 105 pixels right, then 115 up: the first lies within 1.1 R
    // and stays on the rim, the second reaches no further.
    picking.send(mouseMove(225.0f, 150.0f, 105.0f, 0.0f));
    picking.menu.update();
    EXPECT_EQ(picker.getPoint(), glm::vec2(100.0f, 0.0f));
    picking.send(mouseMove(120.0f, 35.0f, -105.0f, -115.0f));
    picking.menu.update();
    EXPECT_EQ(picker.getPoint(), glm::vec2(100.0f, 0.0f));
    picking.send(mouseRelease(3, 120.0f, 35.0f));
    picking.send(mouseMove(120.0f, 41.0f, 0.0f, 6.0f));
    picking.menu.update();
    EXPECT_EQ(picker.getPoint(), glm::vec2(100.0f, 0.0f)) << "no button held";

    // A quarter down the bar: value 0.75; on its edge nothing.
    picking.picker->log.clear();
    EXPECT_TRUE(picking.send(mousePress(1, 260.0f, 100.0f)));
    EXPECT_EQ(picker.getValue(), 0.75f);
    EXPECT_EQ(picking.picker->log, std::vector<std::string>{"changed " + colorSelectionText(picker.getColor())});
    EXPECT_EQ(picking.boxTexts()[0], std::to_string(picker.getColor().r));
    picking.send(mouseRelease(1, 260.0f, 100.0f));
    picking.send(mousePress(1, 240.0f, 60.0f));
    EXPECT_EQ(picker.getValue(), 0.75f);
    picking.send(mouseRelease(1, 240.0f, 60.0f));

    // Elsewhere the window's own handling: the title bar drags.
    EXPECT_TRUE(picking.send(mousePress(1, 300.0f, 15.0f)));
    EXPECT_TRUE(picker.isDragging());
    picking.send(mouseRelease(1, 320.0f, 25.0f));
    EXPECT_EQ(picker.lower, glm::vec2(20.0f, 40.0f));
    EXPECT_TRUE(picking.send(mousePress(1, 140.0f, 160.0f))) << "the disc moved along";
    EXPECT_EQ(picker.getPoint(), glm::vec2(0.0f));
}

TEST(UIColorSelection, AcceptAndCancelReportAndHideWhileTheCloseBoxOnlyCloses)
{
    struct Case
    {
        const char* name;
        glm::vec2 pressed;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"Accept", {100.0f, 255.0f}, {"accept (a255r255g0b0)"}},
        {"Cancel", {400.0f, 255.0f}, {"cancel"}},
        {"the close box", {497.0f, 15.0f}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorSelectionMenu picking;
        int closes = 0;
        picking.picker->onCloseCallback = [&closes](UIWindow&) { ++closes; };
        picking.picker->setColor(Color(255, 0, 0));
        picking.picker->log.clear();
        picking.click(c.pressed.x, c.pressed.y);
        EXPECT_EQ(picking.picker->log, c.reported);
        EXPECT_TRUE(picking.picker->hidden);
        EXPECT_EQ(closes, c.reported.empty() ? 1 : 0) << "only the close box runs the close action";
    }
}

TEST_F(MenuDrawingTest, ThePickerDrawsTheHueDiscCrossHairValueBarWithItsMarkerAndThePreview)
{
    // At the origin, as the settings place it: the title bar lies above the
    // screen, the disc's centre at (120, 120), the value bar from (240, 20)
    // to (280, 220), the buttons below the disc.
    setSize(520, 300);
    ColorSelectionMenu picking(glm::vec2(0.0f));
    UIColorSelection& picker = *picking.picker;
    picker.setLayer(4);
    picker.setPoint(glm::vec2(0.0f, 50.0f));
    picker.setValue(0.75f);
    const MenuPicture picture = frameOf(picking.menu, Color(0, 0, 0));
    const UIMenu::LayerBatch& batch = batchOf(picking.menu, 4);

    // Just inside the rim: right of the centre red, below it hue 90.
    EXPECT_TRUE(menuColorNear(picture.at(217, 120), Color(255, 0, 0), 12));
    EXPECT_TRUE(menuColorNear(picture.at(120, 217), Color(128, 255, 0), 12));
    EXPECT_TRUE(menuColorNear(picture.at(23, 120), Color(0, 255, 255), 12));
    // The cross hair at the point, 50 below the centre.
    EXPECT_TRUE(menuColorNear(picture.at(120, 170), Color(0, 0, 0), 3));

    // Two faces of 360 segments, two triangles each.
    size_t discCorners = 0;
    for (const Vertex2D& corner : batch.triangles)
    {
        const float distance = glm::length(glm::vec2(corner.position) - glm::vec2(120.0f, 120.0f));
        discCorners += distance <= 100.01f ? 1 : 0;
    }
    EXPECT_EQ(discCorners, 2u * 360u * 6u);

    // The bar from the point's colour at value 1 down to black, the marker
    // a quarter down at its right edge, the preview in the colour.
    const std::vector<size_t> bar = filledRectStarts(batch, glm::vec2(240.0f, 20.0f), glm::vec2(280.0f, 220.0f));
    ASSERT_EQ(bar.size(), 1u);
    const Color fullValue = ColorHSV(90.0f, 0.5f, 1.0f);
    EXPECT_EQ(Color(batch.triangles[bar[0]].color), fullValue) << "top left";
    EXPECT_EQ(Color(batch.triangles[bar[0] + 1].color), Color(0, 0, 0)) << "bottom left";
    EXPECT_EQ(Color(batch.triangles[bar[0] + 2].color), fullValue) << "top right";
    EXPECT_EQ(Color(batch.triangles[bar[0] + 5].color), Color(0, 0, 0)) << "bottom right";
    EXPECT_TRUE(menuColorNear(picture.at(282, 70), Color(255, 255, 255), 3)) << "the marker's white inside";
    EXPECT_EQ(filledRectColor(batch, glm::vec2(410.0f, 20.0f), glm::vec2(492.0f, 130.0f)), picker.getColor());
    EXPECT_TRUE(menuColorNear(picture.at(450, 70), picker.getColor(), 3));
}
