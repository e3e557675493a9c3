/*
 * Pins down how a UIElement reacts to input, time, geometry changes and tooltips, through a
 * RecordingElement that writes the names of its hooks to a UILog as they run. Events go in through
 * deliver, whose result tells whether the element took the event; the takes flags set that answer,
 * while the log shows which hooks ran and in what order. Steps that only set the scene are
 * followed by log.clear() or setDirty(false), so that the checks see the step under test alone.
 * Time, renderer and UI environment are replaced by local objects that have to outlive the calls
 * using them.
 */
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "UITesting.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The element of these tests covers (0, 0) to (100, 50).

TEST(UIElement, AHiddenElementTakesNoEventAndRunsNoHook)
{
    UILog log;
    RecordingElement element(log, "e");
    // With all flags set the element would take these events, so a false result can only come from
    // its being hidden.
    element.takesKeys = element.takesMouse = element.takesText = element.takesDrops = true;
    element.hide();
    log.clear();

    EXPECT_FALSE(deliver(element, KeyboardInputEvent(97, 1)));
    EXPECT_FALSE(deliver(element, mousePress(1, 50.0f, 25.0f)));
    EXPECT_FALSE(deliver(element, TextInputEvent("x")));
    EXPECT_FALSE(deliver(element, DragAndDropEvent(nullptr, 0, 0, 50.0f, 25.0f)));
    EXPECT_EQ(log, UILog{});
    EXPECT_EQ(element.mousePosition, glm::vec2(0.0f));
}

TEST(UIElement, HoverIsStrictAndEnterAndLeaveComeOncePerChangeBeforeThePress)
{
    UILog log;
    RecordingElement element(log, "e");

    deliver(element, mouseMove(0.0f, 25.0f, 1.0f)); // on the left edge: not over
    deliver(element, mouseMove(50.0f, 25.0f, 1.0f));
    deliver(element, mouseMove(60.0f, 30.0f, 1.0f));
    // x = 100 equals upper.x and so counts as outside: the element is left first, and the down
    // hook still runs although the press is not over it.
    deliver(element, mousePress(1, 100.0f, 25.0f)); // on the right edge
    deliver(element, mouseRelease(1, 50.0f, 50.0f)); // on the bottom edge

    // By event: mouse and move on the edge; mouse, move and enter; mouse and move, as the hover is
    // unchanged; mouse, leave and down; and last mouse and up, without a second leave.
    const UILog expected = {"e.mouse", "e.move",  "e.mouse", "e.move",  "e.enter", "e.mouse", "e.move",
                            "e.mouse", "e.leave", "e.down 1", "e.mouse", "e.up 1"};
    EXPECT_EQ(log, expected);
}

TEST(UIElement, WithoutMotionOrWheelNoMoveHookButPositionAndHoverFollow)
{
    UILog log;
    RecordingElement element(log, "e");
    // Were the move hook run, its answer would now be true, so the false below shows that it was
    // skipped.
    element.takesMoves = true;

    EXPECT_FALSE(deliver(element, mouseMove(50.0f, 25.0f)));
    EXPECT_EQ(log, (UILog{"e.mouse", "e.enter"}));
    EXPECT_EQ(element.mousePosition, glm::vec2(50.0f, 25.0f));

    log.clear();
    // A wheel step of -1 counts as a move even with zero motion. The mouse was already over the
    // element, so no second enter is logged.
    EXPECT_TRUE(deliver(element, mouseMove(60.0f, 25.0f, 0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(log, (UILog{"e.mouse", "e.move"}));
    EXPECT_EQ(element.mouseWheel, -1.0f);
}

TEST(UIElement, APressSoonAfterAReleaseIsADoubleClickWhenThePressBeforeWasInside)
{
    struct Case
    {
        const char* what;
        glm::vec2 firstPress;
        glm::vec2 secondPress;
        int secondButton;
        double gap; // seconds from the release to the second press
        bool doubleClick;
    };
    // The time limit is strict: 0.499 s still makes a double click, 0.5 s does not. Position and
    // button of the second press do not matter, but the first press must lie strictly inside,
    // which x = 100 does not.
    const Case cases[] = {
        {"both inside", {50, 25}, {50, 25}, 1, 0.3, true},
        {"second outside", {50, 25}, {500, 500}, 1, 0.3, true},
        {"other button", {50, 25}, {50, 25}, 3, 0.499, true},
        {"after exactly half a second", {50, 25}, {50, 25}, 1, 0.5, false},
        {"later", {50, 25}, {50, 25}, 1, 2.0, false},
        {"first on the edge", {100, 25}, {50, 25}, 1, 0.1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The element is not handed the clock, so the clock has to be in place before the
        // element's timer is used.
        ManualTimeSource clock;
        UILog log;
        RecordingElement element(log, "e");
        element.takesDoubleClicks = true;

        EXPECT_FALSE(deliver(element, mousePress(1, c.firstPress.x, c.firstPress.y)));
        deliver(element, mouseRelease(1, c.firstPress.x, c.firstPress.y));
        clock.advance(c.gap);
        log.clear();
        EXPECT_EQ(deliver(element, mousePress(c.secondButton, c.secondPress.x, c.secondPress.y)), c.doubleClick);
        EXPECT_EQ(std::count(log.begin(), log.end(), "e.doubleClick"), c.doubleClick ? 1 : 0);
    }
}

TEST(UIElement, TheFirstPressAfterConstructionIsNeverADoubleClick)
{
    // The clock never advances, so zero seconds pass between the presses: a timer that ran from
    // the start, or from a press, would make the second one a double click.
    ManualTimeSource clock;
    UILog log;
    RecordingElement element(log, "e");
    element.takesDoubleClicks = true;

    EXPECT_FALSE(deliver(element, mousePress(1, 50.0f, 25.0f)));
    // Without a release in between the timer is still stopped.
    EXPECT_FALSE(deliver(element, mousePress(1, 50.0f, 25.0f)));
    EXPECT_EQ(std::count(log.begin(), log.end(), "e.doubleClick"), 0);
}

TEST(UIElement, KeysAreReleasedOnlyWhenHeldButEveryMouseReleaseIsReported)
{
    UILog log;
    RecordingElement element(log, "e");
    element.takesKeys = true;

    EXPECT_TRUE(deliver(element, KeyboardInputEvent(97, 1)));
    // The key-up hook runs, as the log shows, yet the release is not reported as taken even with
    // takesKeys set.
    EXPECT_FALSE(deliver(element, KeyboardInputEvent(97, 0)));
    EXPECT_FALSE(deliver(element, KeyboardInputEvent(97, 0))); // no longer held
    EXPECT_FALSE(deliver(element, KeyboardInputEvent(98, 0))); // never pressed here
    deliver(element, mouseRelease(3, 500.0f, 500.0f));         // never pressed here

    // The two key releases that end no hold log only e.keyboard, while the button release logs its
    // up hook although it was not pressed here and lies outside the element.
    const UILog expected = {"e.keyboard", "e.keyDown 97", "e.keyboard", "e.keyUp 97", "e.keyboard",
                            "e.keyboard", "e.mouse",      "e.up 3"};
    EXPECT_EQ(log, expected);
}

TEST(UIElement, UpdateRunsTheHeldKeysThenTheHeldButtonsInOrderThenHover)
{
    UILog log;
    RecordingElement element(log, "e");
    // Keys and buttons are pressed highest first, so the ascending order seen in update comes from
    // the element and not from the order of the events.
    deliver(element, KeyboardInputEvent(98, 1));
    deliver(element, KeyboardInputEvent(97, 1));
    deliver(element, mousePress(3, 50.0f, 25.0f));
    deliver(element, mousePress(1, 50.0f, 25.0f));
    log.clear();

    element.update();
    EXPECT_EQ(log, (UILog{"e.update", "e.keyHeld 97", "e.keyHeld 98", "e.mouseHeld 1", "e.mouseHeld 3", "e.hover"}));

    // A release that reaches the element ends the hold; the hover stays that of
    // the last mouse event.
    deliver(element, KeyboardInputEvent(98, 0));
    deliver(element, mouseRelease(3, 50.0f, 25.0f));
    log.clear();
    element.update();
    EXPECT_EQ(log, (UILog{"e.update", "e.keyHeld 97", "e.mouseHeld 1", "e.hover"}));
}

TEST(UIElement, TextGoesToTheTextHook)
{
    UILog log;
    RecordingElement element(log, "e");
    EXPECT_FALSE(deliver(element, TextInputEvent("x")));
    element.takesText = true;
    EXPECT_TRUE(deliver(element, TextInputEvent("y")));
    EXPECT_EQ(log, (UILog{"e.text", "e.textInput x", "e.text", "e.textInput y"}));
}

TEST(UIElement, GeometrySettersMoveTheirCornersAndMarkDirty)
{
    struct Case
    {
        const char* what;
        void (*change)(UIElement&);
        glm::vec2 lower;
        glm::vec2 upper;
    };
    // setPosition keeps the size and moves both corners: (10, 10) puts the upper corner at (10 +
    // 100, 10 + 50) = (110, 60). The size setters keep lower and move upper, and the corner
    // setters leave the opposite corner alone.
    const Case cases[] = {
        {"setLower", [](UIElement& e) { e.setLower(glm::vec2(10, 10)); }, {10, 10}, {100, 50}},
        {"setLower ints", [](UIElement& e) { e.setLower(10, 20); }, {10, 20}, {100, 50}},
        {"setUpper ints", [](UIElement& e) { e.setUpper(30, 40); }, {0, 0}, {30, 40}},
        {"setPosition", [](UIElement& e) { e.setPosition(glm::vec2(10, 10)); }, {10, 10}, {110, 60}},
        {"setSize", [](UIElement& e) { e.setSize(glm::vec2(20, 30)); }, {0, 0}, {20, 30}},
        {"setWidth", [](UIElement& e) { e.setWidth(20); }, {0, 0}, {20, 50}},
        {"setHeight", [](UIElement& e) { e.setHeight(20); }, {0, 0}, {100, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UILog log;
        RecordingElement element(log, "e");
        element.setDirty(false);
        c.change(element);
        EXPECT_EQ(element.lower, c.lower);
        EXPECT_EQ(element.upper, c.upper);
        EXPECT_TRUE(element.isDirty());
    }

    UILog log;
    RecordingElement element(log, "e");
    element.setDirty(false);
    // The layer changes without marking the element dirty, unlike the geometry above.
    element.setLayer(3);
    EXPECT_EQ(element.layer, 3);
    EXPECT_FALSE(element.isDirty());
}

TEST(UIElement, CenteringUsesTheRenderersResolution)
{
    UILog log;
    RecordingElement element(log, "e", glm::vec2(0.0f), glm::vec2(100.0f, 50.0f));
    {
        ScopedRendering noRenderer(nullptr);
        element.centerOnScreen();
        EXPECT_EQ(element.lower, glm::vec2(0.0f));
    }
    ScopedRendering rendering;
    RenderingTestAccess::setResolution(*rendering, glm::vec2(1024.0f, 768.0f));
    element.centerOnScreen();
    // (1024 - 100) / 2 = 462 and (768 - 50) / 2 = 359; the upper corner follows from the unchanged
    // size of 100 by 50.
    EXPECT_EQ(element.lower, glm::vec2(462.0f, 359.0f));
    EXPECT_EQ(element.upper, glm::vec2(562.0f, 409.0f));
}

TEST(UIElement, HideAndShowRunTheirHooksOnlyOnAChange)
{
    UILog log;
    RecordingElement element(log, "e");
    element.setDirty(false);
    element.setVisible(false);
    EXPECT_TRUE(element.hidden);
    EXPECT_TRUE(element.isDirty());
    element.setDirty(false);
    // Already hidden, so this call neither logs nor marks dirty. In the same way show() after
    // setVisible(true) adds no entry, and the log ends with one hide and one show.
    element.hide();
    EXPECT_FALSE(element.isDirty());
    element.setVisible(true);
    element.show();
    EXPECT_FALSE(element.hidden);
    EXPECT_EQ(log, (UILog{"e.hide", "e.show"}));
}

TEST(UIElement, TooltipLinesKeepTheirStyleAndJoinToOneText)
{
    UILog log;
    RecordingElement element(log, "e");
    element.setTooltip("plain");
    ASSERT_EQ(element.getTooltipLines().size(), 1u);
    // The reference points into the element's own lines, so it is read only before the next
    // setTooltip replaces them.
    const UITooltipLine& line = element.getTooltipLines()[0];
    EXPECT_FALSE(line.bold);
    EXPECT_FALSE(line.italic);
    EXPECT_EQ(line.color.toInt(), 0xffffffffu);
    EXPECT_EQ(line.text, "plain");

    element.setTooltip({{true, false, Color(0xffff0000), "Red "}, {false, true, Color(), "line"}});
    EXPECT_EQ(element.getTooltipText(), "Red line");
    element.setTooltip("one", Color(0xff00ff00), true, true);
    EXPECT_TRUE(element.getTooltipLines()[0].bold);
    EXPECT_TRUE(element.getTooltipLines()[0].italic);
    EXPECT_EQ(element.getTooltipLines()[0].color.toInt(), 0xff00ff00u);
    element.clearTooltip();
    EXPECT_EQ(element.getTooltipText(), "");
}

TEST(UIElement, TheTooltipIsDrawnAtTheMouseOnlyWhileVisibleHoveredAndWithTheMouseShown)
{
    struct Case
    {
        const char* what;
        bool hidden;
        bool mouseVisible;
        bool withLines;
        glm::vec2 mouse;
        bool drawn;
    };
    const Case cases[] = {
        {"shown", false, true, true, {50.7f, 20.9f}, true},
        {"hidden element", true, true, true, {50.7f, 20.9f}, false},
        {"mouse steering", false, false, true, {50.7f, 20.9f}, false},
        {"no lines", false, true, false, {50.7f, 20.9f}, false},
        {"not hovered", false, true, true, {150.0f, 20.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingUIEnvironment environment;
        environment.mouseVisible = c.mouseVisible;
        ScopedUIEnvironment installed(environment);
        UILog log;
        RecordingElement element(log, "e");
        // The mouse moves in while the element is still visible, because a hidden one takes no
        // event; otherwise the hidden case would also lack the hover and would show nothing about
        // visibility.
        deliver(element, mouseMove(c.mouse.x, c.mouse.y));
        if (c.withLines)
            element.setTooltip("tip");
        element.setVisible(!c.hidden);

        element.renderOverlay();
        ASSERT_EQ(environment.tooltips.size(), c.drawn ? 1u : 0u);
        if (c.drawn)
        {
            // Fractions are cut off, not rounded: 50.7 becomes 50 and 20.9 becomes 20.
            EXPECT_EQ(environment.tooltips[0].x, 50);
            EXPECT_EQ(environment.tooltips[0].y, 20);
            EXPECT_EQ(environment.tooltips[0].lines.size(), 1u);
        }
    }
}

TEST(UIElement, TheDefaultEnvironmentShowsTheMouseAndDrawsNothing)
{
    UIEnvironment& environment = UIEnvironment::get();
    EXPECT_TRUE(environment.isMouseVisible());
    EXPECT_TRUE(environment.isCursorShown());
    environment.drawTooltip({UITooltipLine{}}, 1, 2);
    environment.playSound("interface/button_click", 0.8f);

    RecordingUIEnvironment recording;
    {
        ScopedUIEnvironment installed(recording);
        EXPECT_EQ(&UIEnvironment::get(), &recording);
    }
    EXPECT_EQ(&UIEnvironment::get(), &environment);
}
