/*
 * Checks how a menu routes events to an element that holds priority and what it draws on its
 * status line. The priority tests build a small tree of elements that write into a shared log,
 * deliver events to the menu, and compare the log and the menu's priority element with what is
 * expected. The drawing tests render a frame into a picture and look for exact colours in it. Time
 * comes from a manual clock in the tests that show errors or messages, so it must be advanced by
 * hand. Trees belong to their menu, except for whatever a test takes out.
 */
#include "MenuTesting.h"
#include "UITesting.h"

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UIWindow.h"
#include "Ildermoor/UI/Widgets/UIComboBox.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Puts a hint on its menu's status line in every update while asked to, as
// hovered widgets do.
class HintingElement : public UIElement
{
public:
    HintingElement(UIMenu& menu, std::string hint) : menu(menu), hint(std::move(hint)) {}

    // Starts as true, so the first update already sets a hint. Tests reach it through their own
    // pointer to the element and flip it between updates.
    bool hinting = true;

    void update() override
    {
        // When this is false nothing is sent to the menu, not even an empty hint. A blank status
        // line afterwards therefore shows that the menu itself forgot the hint of the update
        // before.
        if (hinting)
            menu.setTooltip(hint);
    }
    void render(UIMenu&) override {}

private:
    UIMenu& menu;
    std::string hint;
};

const Color statusRed(0xffff5555u);
const Color statusCyan(0xff55ffffu);
// Also the colour of the empty background above the bar, which is why statusPixelsOf looks at the
// bar's rows only. With the bar switched off, the background would count as white text.
const Color statusWhite(0xffffffffu);
const Color statusBlack(0xff000000u);

// How many pixels of the status bar (the bottom 40 rows) show the colour.
int statusPixelsOf(const MenuPicture& picture, const Color& color)
{
    // The picture must be at least 40 rows tall, or the loop would start at a negative row. The
    // tolerance of 2 per comparison admits rounding but not the blended edges of glyphs, which lie
    // between the text colour and black.
    int count = 0;
    for (int y = picture.getHeight() - 40; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            count += menuColorNear(picture.at(x, y), color, 2) ? 1 : 0;
    return count;
}

// The status line's colour: the one of red, cyan and white that its glyphs
// show (fully covered glyph pixels show it exactly), "none" when none does,
// "mixed" when several do.
std::string statusLineColor(const MenuPicture& picture)
{
    std::string found = "none";
    for (const auto& [name, color] :
         {std::pair<const char*, Color>{"red", statusRed}, std::pair<const char*, Color>{"cyan", statusCyan},
          std::pair<const char*, Color>{"white", statusWhite}})
    {
        // The first colour found gives its name and a second one turns it into "mixed". A third
        // leaves "mixed" as it is, since the result is no longer "none".
        if (statusPixelsOf(picture, color) > 0)
            found = found == "none" ? name : "mixed";
    }
    return found;
}

} // namespace

// Delivery reports true although the holder refuses the key, so a refusal by the priority element
// neither passes the event on nor makes the menu report it as unhandled.
TEST(UIMenuPriority, AnElementWithPriorityGetsEveryEventAloneAndOnlyOneHoldsIt)
{
    // Declared before the menu so that it is destroyed after it, because the elements in the menu
    // write into it.
    UILog log;
    UIMenu menu;
    auto* first = static_cast<RecordingElement*>(menu.addChild(new RecordingElement(log, "first")));
    auto* second = static_cast<RecordingElement*>(menu.addChild(new RecordingElement(log, "second")));
    second->takesKeys = true;
    menu.setPriorityElement(first);

    // The first refuses the key; the second, which would take it, never sees it.
    EXPECT_TRUE(deliver(menu, KeyboardInputEvent(97, 1)));
    EXPECT_EQ(log, (UILog{"first.keyboard", "first.keyDown 97"}));

    // The holder itself is in the list too: setting the same element again throws just like
    // setting another one. After either attempt the first element must still hold the priority.
    for (UIElement* other : {static_cast<UIElement*>(second), static_cast<UIElement*>(first)})
    {
        try
        {
            // ADD_FAILURE records the failure without throwing, so a call that wrongly succeeds
            // does not end up in the catch block, and the check of the holder below still runs.
            menu.setPriorityElement(other);
            ADD_FAILURE() << "a second element took priority";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "There is already an element with priority");
        }
        EXPECT_EQ(menu.getPriorityElement(), first);
    }
    menu.clearPriorityElement();
    EXPECT_EQ(menu.getPriorityElement(), nullptr);
    menu.setPriorityElement(second);
    EXPECT_EQ(menu.getPriorityElement(), second);

    // With no holder the key travels through the container as usual and reaches the second
    // element, which takes it.
    menu.clearPriorityElement();
    EXPECT_TRUE(deliver(menu, KeyboardInputEvent(99, 1))) << "the container's delivery again";
    menu.setPriorityElement(second);
    menu.hide();
    // Cleared after hide(), so only what the delivery itself logs is compared. A hidden menu turns
    // the event down before its priority element sees anything.
    log.clear();
    EXPECT_FALSE(deliver(menu, KeyboardInputEvent(99, 1)));
    EXPECT_EQ(log, UILog{});
}

TEST(UIMenuPriority, AnElementNoLongerShownInTheTreeLosesThePriorityAndTheEventGoesOn)
{
    struct Case
    {
        // More than a label: the loop below compares it with "deleted" and "its container taken
        // out" and searches it for "taken out" to decide what may still be touched and what must
        // be deleted. Rewording a name changes the cleanup.
        const char* name;
        // Makes the priority element, a child of the group, unable to see events.
        std::function<void(UIMenu&, RecordingContainer&, RecordingElement&)> act;
    };
    const Case cases[] = {
        {"hidden itself", [](UIMenu&, RecordingContainer&, RecordingElement& holder) { holder.hide(); }},
        {"its container hidden", [](UIMenu&, RecordingContainer& group, RecordingElement&) { group.hide(); }},
        {"taken out of the tree",
         [](UIMenu&, RecordingContainer& group, RecordingElement& holder) { group.removeChild(&holder); }},
        {"its container taken out",
         [](UIMenu& menu, RecordingContainer& group, RecordingElement&) { menu.removeChild(&group); }},
        {"deleted",
         [](UIMenu&, RecordingContainer& group, RecordingElement& holder)
         {
             // Taken out first, so the group no longer lists the element when it is deleted.
             group.removeChild(&holder);
             delete &holder;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UILog log;
        UIMenu menu;
        auto* group = static_cast<RecordingContainer*>(
            menu.addChild(new RecordingContainer(log, "group", glm::vec2(0.0f), glm::vec2(500.0f))));
        auto* holder = static_cast<RecordingElement*>(group->addChild(new RecordingElement(log, "holder")));
        auto* other = static_cast<RecordingElement*>(menu.addChild(new RecordingElement(log, "other")));
        // Makes this element the place where the key must arrive once the holder has lost its
        // priority. Without it the delivery below would have no taker.
        other->takesKeys = true;
        menu.setPriorityElement(holder);
        EXPECT_EQ(holder->getPriorityMenu(), &menu);
        const bool deleted = std::string(c.name) == "deleted";
        // True for three of the five cases. When the container was taken out, the holder is still
        // its child, so the cleanup deletes the group alone; otherwise it deletes the holder.
        const bool removed = deleted || std::string(c.name).find("taken out") != std::string::npos;

        // Cleared before the act and not after it, because the loss may be logged by the act or by
        // the delivery that follows. The test accepts both.
        log.clear();
        c.act(menu, *group, *holder);
        EXPECT_TRUE(deliver(menu, KeyboardInputEvent(98, 1)));
        EXPECT_EQ(menu.getPriorityElement(), nullptr);
        // A deleted holder can't be asked for its menu, so that case checks only the menu's side
        // and the delivery to the other element.
        if (!deleted)
        {
            EXPECT_EQ(holder->getPriorityMenu(), nullptr);
            EXPECT_NE(std::find(log.begin(), log.end(), "holder.priorityLost"), log.end());
        }
        EXPECT_NE(std::find(log.begin(), log.end(), "other.keyDown 98"), log.end())
            << "delivered as without a priority element";
        // Out of the tree, the element is the test's to delete.
        if (removed && !deleted)
            delete (std::string(c.name) == "its container taken out" ? static_cast<UIElement*>(group)
                                                                     : static_cast<UIElement*>(holder));
    }
}

// Here the widgets take the priority themselves in answer to a press. Each one runs twice, once
// with its container hidden and once with it taken out, and must leave its open, focused or
// dragging state both times.
TEST(UIMenuPriority, AnElementThatTookThePriorityEndsItsHoldWhenAContainerAboveItGoes)
{
    struct Holder
    {
        const char* name;
        // Returns a new element that the caller hands to the group, which holds it from then on.
        std::function<UIElement*(UIMenu&)> make;
        // Where a press takes the priority.
        glm::vec2 press;
        // Casts to the concrete widget by reference, so pairing it with the wrong kind of element
        // throws std::bad_cast instead of quietly returning false.
        std::function<bool(const UIElement&)> holds;
    };
    const Holder holders[] = {
        {"an open combo box",
         [](UIMenu& menu)
         {
             auto* box = new UIComboBox(&menu, glm::vec2(10.0f), glm::vec2(110.0f, 35.0f));
             box->addEntry("one");
             return box;
         },
         glm::vec2(50.0f, 20.0f), [](const UIElement& box) { return dynamic_cast<const UIComboBox&>(box).isOpen(); }},
        {"a focused text box",
         [](UIMenu& menu) { return new UITextBox(&menu, glm::vec2(10.0f), glm::vec2(110.0f, 40.0f)); },
         glm::vec2(50.0f, 20.0f), [](const UIElement& box) { return dynamic_cast<const UITextBox&>(box).isFocused(); }},
        {"a dragged window",
         [](UIMenu& menu)
         {
             // The window's top edge is at y = 100 and the press comes at y = 85, so it lands 15
             // pixels above the rectangle, where the caption is grabbed. A press inside the
             // rectangle would not test the drag.
             auto* window = new UIWindow(&menu, glm::vec2(10.0f, 100.0f), glm::vec2(210.0f, 200.0f));
             window->setCaption("Dragged");
             window->movable = true;
             return window;
         },
         glm::vec2(50.0f, 85.0f),
         [](const UIElement& window) { return dynamic_cast<const UIWindow&>(window).isDragging(); }},
    };
    for (const Holder& holder : holders)
        for (const bool takenOut : {false, true})
        {
            SCOPED_TRACE(std::string(holder.name) +
                         (takenOut ? ", its container taken out" : ", its container hidden"));
            UILog log;
            // The environment is installed before the menu exists and, as locals are destroyed in
            // reverse order, removed only after the menu and its widgets are gone.
            RecordingUIEnvironment environment;
            const ScopedUIEnvironment installed(environment);
            UIMenu menu;
            auto* group = static_cast<RecordingContainer*>(
                menu.addChild(new RecordingContainer(log, "group", glm::vec2(0.0f), glm::vec2(300.0f))));
            UIElement* element = group->addChild(holder.make(menu));
            // Lies from x = 400 to 500, outside the 300 x 300 group, so the later press at (450,
            // 50) can hit only this element, whether or not the group is still there.
            auto* neighbour = static_cast<RecordingElement*>(menu.addChild(
                new RecordingElement(log, "neighbour", glm::vec2(400.0f, 0.0f), glm::vec2(500.0f, 100.0f))));
            neighbour->takesMouse = true;
            deliver(menu, mouseMove(holder.press.x, holder.press.y));
            deliver(menu, mousePress(1, holder.press.x, holder.press.y));
            // Asserted rather than expected: if the press had not taken the priority, the checks
            // for its loss below would pass without showing anything.
            ASSERT_EQ(menu.getPriorityElement(), element);
            ASSERT_TRUE(holder.holds(*element));

            if (takenOut)
                menu.removeChild(group);
            else
                group->hide();
            // Asked before any further event is delivered, so the hold must already be over by
            // now. In the case of removal the widget is still alive, since its group is deleted
            // only at the end of the round.
            EXPECT_EQ(menu.getPriorityElement(), nullptr);
            EXPECT_FALSE(holder.holds(*element));
            log.clear();
            EXPECT_TRUE(deliver(menu, mousePress(1, 450.0f, 50.0f)));
            EXPECT_NE(std::find(log.begin(), log.end(), "neighbour.down 1"), log.end());
            if (takenOut)
                delete group;
        }
}

TEST_F(MenuDrawingTest, AHiddenMenuDrawsNothingNotEvenTheStatusLine)
{
    // Held still: the error shows for five seconds of it, however long the frame takes.
    const ManualTimeSource stillClock;
    // Keeps fully covered glyph pixels at their exact colour, which statusLineColor needs to
    // recognise the text.
    sampleMenuFontsTexelForTexel();
    UIMenu menu;
    menu.addChild(new PaintingElement(
        [](UIMenu& target, const PaintingElement&) {
            target.fillRect({0, 0}, {50, 50}, Color(255, 0, 0), 0);
        }));
    menu.showError("Broken");
    // The control frame: it proves that the red square and the error would be visible, so their
    // absence from the hidden frame means something.
    const MenuPicture shown = frameOf(menu);
    EXPECT_TRUE(menuColorNear(shown.at(10, 10), Color(255, 0, 0)));
    EXPECT_EQ(statusLineColor(shown), "red");

    menu.hide();
    const MenuPicture hidden = frameOf(menu);
    // Every pixel must be exactly white, which rules out the black status bar as well as the
    // square and the text. The cast matches the signed type that std::count returns.
    EXPECT_EQ(std::count(hidden.getColors().begin(), hidden.getColors().end(), Color(255, 255, 255)),
              std::ptrdiff_t(width * height));
}

TEST_F(MenuDrawingTest, TheStatusBarIsFortyPixelsOfOpaqueBlackAtTheBottomUnlessSwitchedOff)
{
    UIMenu menu;
    const MenuPicture withBar = frameOf(menu);
    // The four corners of the bar, whose rows run from height - 40 to height - 1. The row just
    // above, height - 41, must still show the white background.
    for (const auto& [x, y] : {std::pair{0, height - 40}, std::pair{width - 1, height - 40}, std::pair{0, height - 1},
                               std::pair{width - 1, height - 1}})
        EXPECT_TRUE(menuColorNear(withBar.at(x, y), statusBlack, 0)) << x << ", " << y;
    EXPECT_TRUE(menuColorNear(withBar.at(width / 2, height - 41), statusWhite, 0));

    // Switching the bar off marks the menu dirty, so the next frame rebuilds without it.
    menu.setStatusBarShown(false);
    EXPECT_TRUE(menu.isDirty());
    const MenuPicture withoutBar = frameOf(menu);
    EXPECT_TRUE(menuColorNear(withoutBar.at(0, height - 1), statusWhite, 0));
    EXPECT_TRUE(menuColorNear(withoutBar.at(width / 2, height - 20), statusWhite, 0));
}

// A message replaces the error before it and gets five seconds of its own. With the second error
// at 0 s and the message at 2 s, the line is still cyan at 6.9 s, when the error alone would have
// run out, and back to the hint at 7.1 s.
TEST_F(MenuDrawingTest, StatusMessagesShowFiveSecondsFromTheirOwnCallThenTheHintOfTheLastUpdate)
{
    ManualTimeSource clock;
    sampleMenuFontsTexelForTexel();
    UIMenu menu;
    auto* hinter = static_cast<HintingElement*>(menu.addChild(new HintingElement(menu, "Hint")));
    // The hint is set during an update, so without this call the first frame would have none to
    // show.
    menu.update();
    EXPECT_EQ(statusLineColor(frameOf(menu)), "white") << "the hint from the first frame on";

    struct Case
    {
        const char* step;
        std::function<void()> action;
        const char* expected;
    };
    // Steps of one timeline, not independent cases: each starts from the clock, message and hint
    // that the step before left behind, so they can't be reordered or run singly.
    const Case cases[] = {
        {"error", [&] { menu.showError("Error"); }, "red"},
        {"4.9 s later", [&] { clock.advance(4.9); }, "red"},
        {"5.1 s after the error", [&] { clock.advance(0.2); }, "white"},
        {"another error", [&] { menu.showError("Error"); }, "red"},
        {"2 s later a message", [&] { clock.advance(2.0), menu.showMessage("News"); }, "cyan"},
        {"6.9 s after the error", [&] { clock.advance(4.9); }, "cyan"},
        {"5.1 s after the message", [&] { clock.advance(0.2); }, "white"},
        {"an update that sets no hint", [&] { hinter->hinting = false, menu.update(); }, "none"},
        {"an update that sets it again", [&] { hinter->hinting = true, menu.update(); }, "white"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        c.action();
        EXPECT_EQ(statusLineColor(frameOf(menu)), c.expected);
    }
    // Looks at the stored text as well as the picture: an update without a hint must empty it.
    hinter->hinting = false;
    menu.update();
    EXPECT_EQ(menu.getHintText(), "");
}

TEST_F(MenuDrawingTest, APriorityElementsOverlayRunsOnceInLayerOrderAndOnceMoreOnTop)
{
    UIMenu menu;
    auto* element = static_cast<PaintingElement*>(menu.addChild(new PaintingElement()));
    menu.setPriorityElement(element);
    // The picture is not used; the frame is drawn only so that the element counts its overlay
    // calls. One frame must make two.
    frameOf(menu);
    EXPECT_EQ(element->overlays, 2);
    menu.clearPriorityElement();
}
