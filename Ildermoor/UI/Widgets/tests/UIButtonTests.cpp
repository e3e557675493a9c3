/*
 * Feeds mouse events to buttons and checks what comes of them: results, clicks, sounds, output,
 * the dirty flag, and the colours and corners drawn. The TEST cases use a button on its own; the
 * MenuDrawingTest ones add it to a WidgetMenu, let frameOf draw a frame and read the menu's batch
 * for layer 0. onButton and offButton fit the rectangle from (0, 0) to (100, 40) that the tests
 * with mouse events give their buttons, so these have to change together.
 */
#include "Ildermoor/UI/tests/MenuTesting.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Ildermoor/UI/tests/WidgetTesting.h"

#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Utilities/Rect.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

// The mouse over the button's middle, and far off it.
const glm::vec2 onButton(50.0f, 20.0f);
const glm::vec2 offButton(300.0f, 300.0f);

MouseInputEvent moveTo(const glm::vec2& point)
{
    return mouseMove(point.x, point.y);
}

MouseInputEvent pressAt(int button, const glm::vec2& point)
{
    return mousePress(button, point.x, point.y);
}

MouseInputEvent releaseAt(int button, const glm::vec2& point)
{
    return mouseRelease(button, point.x, point.y);
}

} // namespace

TEST(UIButton, ClicksOnlyOnALeftPressAndReleaseOverTheEnabledButton)
{
    struct Case
    {
        const char* name;
        bool enabled;
        std::vector<MouseInputEvent> events;
        // Each event's result, '1' for handled.
        const char* results;
        int clicks;
        std::vector<std::string> sounds;
    };
    const std::string hover = "interface/mouseover 0.30";
    const std::string click = "interface/button_click 0.80";
    // In the first case the move is not handled but plays the hover sound, the press is handled
    // and plays the click sound, and the release is not handled although it completes the click:
    // 010. The third case has no move, so the press brings both sounds; the release off the button
    // drops the press, and the later release over it only plays the hover sound again.
    const Case cases[] = {
        {"left press and release over it",
         true,
         {moveTo(onButton), pressAt(1, onButton), releaseAt(1, onButton)},
         "010",
         1,
         {hover, click}},
        {"left press, moved off, released off",
         true,
         {moveTo(onButton), pressAt(1, onButton), moveTo(offButton), releaseAt(1, offButton)},
         "0100",
         0,
         {hover, click}},
        {"released off, then released over it again",
         true,
         {pressAt(1, onButton), releaseAt(1, offButton), releaseAt(1, onButton)},
         "100",
         0,
         {hover, click, hover}},
        {"right press and release",
         true,
         {moveTo(onButton), pressAt(3, onButton), releaseAt(3, onButton)},
         "010",
         0,
         {hover}},
        {"a press off the button", true, {pressAt(1, offButton), releaseAt(1, offButton)}, "00", 0, {}},
        {"disabled", false, {moveTo(onButton), pressAt(1, onButton), releaseAt(1, onButton)}, "000", 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingUIEnvironment environment;
        const ScopedUIEnvironment installed(environment);
        int clicks = 0;
        UIButton button("OK", rectFrom(0, 0, 100, 40),
                        [&](UIButton* clicked)
                        {
                            // The pressed state is over before the callback runs, so a callback
                            // that asks its button finds it released.
                            EXPECT_FALSE(clicked->isPressed());
                            ++clicks;
                        });
        button.setEnabled(c.enabled);
        std::string results;
        for (MouseInputEvent event : c.events)
            results += button.receive(event) ? '1' : '0';
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(environment.sounds, c.sounds);
        EXPECT_FALSE(button.isPressed());
        // An enabled button is hovered exactly when the mouse is over it, a disabled one not even
        // then.
        EXPECT_EQ(button.isHovered(), c.enabled && button.isMouseOver());
    }
}

TEST(UIButton, WithoutCallbackTheBaseHookWritesThatItIsNotOverridden)
{
    UIButton plain("Plain", glm::vec2(0.0f), glm::vec2(100.0f, 40.0f));
    testing::internal::CaptureStdout();
    deliver(plain, pressAt(1, onButton));
    deliver(plain, releaseAt(1, onButton));
    // Reading the output also ends the capture; gtest allows one capture of stdout at a time, so
    // this has to come before the next CaptureStdout.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "virtual void UIButton::onPressed() is not overridden\n");

    struct Counting : UIButton
    {
        using UIButton::UIButton;
        int presses = 0;
        void onPressed() override { ++presses; }
    } overriding("Hook", glm::vec2(0.0f), glm::vec2(100.0f, 40.0f));
    testing::internal::CaptureStdout();
    deliver(overriding, pressAt(1, onButton));
    deliver(overriding, releaseAt(1, onButton));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(overriding.presses, 1);
}

TEST(UIButton, TheIconFormKeepsNoCaptionAndTakesTheTooltipAsAWhiteLine)
{
    const UIButton withTip("data/textures/icons/gear.png", "Settings", rectFrom(5, 5, 45, 45), {});
    EXPECT_EQ(withTip.getCaption(), "");
    EXPECT_EQ(withTip.getIcon(), "data/textures/icons/gear.png");
    ASSERT_EQ(withTip.getTooltipLines().size(), 1u);
    EXPECT_EQ(withTip.getTooltipLines()[0].text, "Settings");
    EXPECT_EQ(withTip.getTooltipLines()[0].color, Color(255, 255, 255));
    EXPECT_FALSE(withTip.getTooltipLines()[0].bold);
    EXPECT_TRUE(UIButton("icon.png", "", rectFrom(5, 5, 45, 45), {}).getTooltipLines().empty());
    // The width is the cell's, 310 - 10 = 300; the height of 35 is neither the cell's 500 nor the
    // button's own 40.
    EXPECT_EQ(withTip.getPreferredSize(rectFrom(10, 0, 310, 500)), glm::vec2(300.0f, 35.0f));
}

TEST(UIButton, SettersMarkDirtyOnlyWhenTheValueChanges)
{
    UIButton button("OK", glm::vec2(0.0f), glm::vec2(100.0f, 40.0f));
    struct Case
    {
        const char* step;
        std::function<void()> action;
        bool dirty;
    };
    // The steps run in this order on one button. Each row that expects no change relies on the
    // constructor's caption or on a default (white, enabled, size 20, not bold, no icon), so it
    // has to stand before the row that changes the same property.
    const Case cases[] = {
        {"the same caption", [&] { button.setCaption("OK"); }, false},
        {"another caption", [&] { button.setCaption("Go"); }, true},
        {"the same colour", [&] { button.setColor(Color(255, 255, 255)); }, false},
        {"another colour", [&] { button.setColor(Color(255, 0, 0)); }, true},
        {"still enabled", [&] { button.setEnabled(true); }, false},
        {"disabled", [&] { button.setEnabled(false); }, true},
        {"the same font size", [&] { button.setFontSize(20); }, false},
        {"another font size", [&] { button.setFontSize(14); }, true},
        {"not bold", [&] { button.setBold(false); }, false},
        {"bold", [&] { button.setBold(true); }, true},
        {"no icon", [&] { button.setIcon(""); }, false},
        {"an icon", [&] { button.setIcon("icon.png"); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // Without this the mark of an earlier change would still be there when a step without
        // change is checked.
        button.setDirty(false);
        c.action();
        EXPECT_EQ(button.isDirty(), c.dirty);
    }
}

TEST_F(MenuDrawingTest, AButtonsFaceFollowsHoverPressAndTheDisabledState)
{
    sampledTexelForTexel("Xolonium", 20, false);
    const Color grey(0.6f, 0.6f, 0.6f);
    struct Case
    {
        const char* state;
        bool enabled;
        std::vector<MouseInputEvent> events;
        Color face;
        Color frame;
        Color text;
    };
    // The fourth row still holds the button down, yet shows the idle face: the pressed look needs
    // the mouse over it as well. The last row gets the same events as the pressed one, and they
    // leave no trace on a disabled button.
    const Case cases[] = {
        {"idle", true, {}, ui::buttonColor(), ui::borderColor(), ui::textColor()},
        {"hovered", true, {moveTo(onButton)}, ui::buttonHoverColor(), ui::borderColor(), ui::textColor()},
        {"pressed",
         true,
         {moveTo(onButton), pressAt(1, onButton)},
         ui::buttonPressedColor(),
         ui::borderColor(),
         ui::textColor()},
        {"pressed, moved off",
         true,
         {moveTo(onButton), pressAt(1, onButton), moveTo(offButton)},
         ui::buttonColor(),
         ui::borderColor(),
         ui::textColor()},
        {"disabled",
         false,
         {moveTo(onButton), pressAt(1, onButton)},
         ui::buttonDisabledColor(),
         grey,
         ui::disabledTextColor()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        WidgetMenu drawn;
        UIButton* button = drawn.add(new UIButton("OK", glm::vec2(0.0f), glm::vec2(100.0f, 40.0f)));
        button->setEnabled(c.enabled);
        for (MouseInputEvent event : c.events)
            drawn.menu.receive(event);
        frameOf(drawn.menu);
        const UIMenu::LayerBatch& batch = batchOf(drawn.menu, 0);
        EXPECT_EQ(filledRectColor(batch, glm::vec2(0.0f), glm::vec2(100.0f, 40.0f)), c.face);
        // Sets, so the number of lines and glyphs does not matter: the frame has one colour
        // throughout, the glyphs exactly two, shadow and text.
        EXPECT_EQ(lineColorsOf(batch), std::set<uint32_t>{c.frame.toInt()});
        EXPECT_EQ(glyphColorsOf(batch), (std::set<uint32_t>{ui::textShadowColor().toInt(), c.text.toInt()}));
    }
    // The table only ties the button to the palette; these two pin palette values, the face
    // relative to whichever base colour is set.
    EXPECT_EQ(ui::disabledTextColor(), Color(0xff999999u));
    EXPECT_EQ(ui::buttonDisabledColor(), Color(0xaa606060u) * ui::getBaseColor());
}

TEST_F(MenuDrawingTest, AnIconTakesTheCaptionsPlaceAsACentredSquareThatAPressMoves)
{
    WidgetMenu drawn;
    Rect rect = rectFrom(0, 0, 100, 40);
    UIButton* button = drawn.add(new UIButton("missing-icon.png", "", rect, {}));
    // The icon form leaves the caption empty, so without this the check for missing text would
    // prove nothing.
    button->setCaption("Caption");
    button->setColor(Color(255, 0, 0));
    frameOf(drawn.menu);
    const UIMenu::LayerBatch& idle = batchOf(drawn.menu, 0);
    EXPECT_TRUE(idle.textData.empty()) << "the caption is not drawn beside an icon";
    const std::optional<PictureExtent> square = highlightedPictureOf(idle);
    ASSERT_TRUE(square.has_value());
    // The side is the height, 40, centred in the width: (100 - 40) / 2 = 30, so x runs from 30 to
    // 70.
    EXPECT_EQ(square->lower, glm::vec2(30.0f, 0.0f));
    EXPECT_EQ(square->upper, glm::vec2(70.0f, 40.0f));
    EXPECT_EQ(square->tint, Color(255, 0, 0));

    deliver(drawn.menu, moveTo(onButton));
    deliver(drawn.menu, pressAt(1, onButton));
    frameOf(drawn.menu);
    const std::optional<PictureExtent> pressed = highlightedPictureOf(batchOf(drawn.menu, 0));
    ASSERT_TRUE(pressed.has_value());
    // One less in x and one more in y than idle; the side stays 40.
    EXPECT_EQ(pressed->lower, glm::vec2(29.0f, 1.0f));
    EXPECT_EQ(pressed->upper, glm::vec2(69.0f, 41.0f));

    button->setEnabled(false);
    frameOf(drawn.menu);
    // The red set above is not mixed in: all three parts are equal.
    EXPECT_EQ(highlightedPictureOf(batchOf(drawn.menu, 0))->tint, Color(0.3f, 0.3f, 0.3f));
}
