/*
 * Checks how a window behaves in a menu: stacking by layer, closing, hover sounds, dragging by its
 * title strip, and drawing. Most tests build a WindowMenu, send mouse and key events to its menu
 * and then read the window's state, the recorded sounds and the menu's priority element. Hover
 * effects need a move followed by an update. A drag makes the window the priority element until a
 * release, a fresh press, hiding or deletion ends it. The drawing tests look at the shapes batched
 * for the window's layer or at the finished picture.
 */
#include "MenuTesting.h"
#include "UITesting.h"
#include "WidgetTesting.h"

#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UIWindow.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A window that counts its onClose hook.
class ClosingWindow : public UIWindow
{
public:
    using UIWindow::UIWindow;
    int closes = 0;
    void onClose() override { ++closes; }
};

// A menu without status bar, with a recording environment, holding one
// window from (100, 100) to (300, 200): its title strip runs from y 70 to
// 100, its close square from x 270 to 300.
struct WindowMenu
{
    // The order of the members matters. The log comes first because recording children keep a
    // reference to it, and the environment precedes the scope that installs it. The menu comes
    // after these, so it is destroyed before them.
    UILog log;
    RecordingUIEnvironment environment;
    ScopedUIEnvironment installed{environment};
    UIMenu menu;
    // Comes after the menu, whose address its constructor takes. A test that deletes the window
    // has to remove it from the menu first.
    ClosingWindow* window;

    // The window is not movable unless a test sets that, so a press on the strip does not start a
    // drag by default.
    explicit WindowMenu(const std::string& caption = "Settings", bool closeable = true)
        : window(new ClosingWindow(&menu, glm::vec2(100.0f), glm::vec2(300.0f, 200.0f)))
    {
        menu.setStatusBarShown(false);
        menu.addChild(window);
        window->setCaption(caption);
        window->setCloseable(closeable);
    }

    // Takes a temporary, which has a name in here and can be passed on to receive by reference.
    // The result tells whether the menu or something in it took the event.
    bool send(InputEvent&& event) { return menu.receive(event); }
    bool press(int button, float x, float y) { return send(mousePress(button, x, y)); }
    bool release(int button, float x, float y) { return send(mouseRelease(button, x, y)); }
    // A frame in which the mouse moved to the point.
    void hover(float x, float y)
    {
        // The move has to come first, so that the update already works with the new point.
        send(mouseMove(x, y));
        menu.update();
    }
};

// Written the way RecordingUIEnvironment logs a sound: the name, a space and the volume to two
// decimals, so 0.3 reads "0.30".
const std::string windowClick = "interface/button_click 0.85";
const std::string windowCloseSound = "interface/close_window 0.85";
const std::string windowHoverSound = "interface/mouseover 0.30";

} // namespace

TEST(UIWindow, BringingToFrontStepsEveryOtherWindowOfTheMenuFiveLayersDownToTen)
{
    UILog log;
    UIMenu menu;
    auto* first = static_cast<UIWindow*>(menu.addChild(new UIWindow(&menu, glm::vec2(0.0f), glm::vec2(50.0f))));
    // Windows are found anywhere in the tree, here inside a plain group.
    auto* group = static_cast<UIContainer*>(menu.addChild(new UIContainer()));
    auto* second = static_cast<UIWindow*>(group->addChild(new UIWindow(&menu, glm::vec2(0.0f), glm::vec2(50.0f))));
    auto* third = static_cast<UIWindow*>(menu.addChild(new UIWindow(&menu, glm::vec2(0.0f), glm::vec2(50.0f))));
    auto* child = third->addChild(new RecordingElement(log, "child", glm::vec2(10.0f), glm::vec2(20.0f)));
    for (UIWindow* window : {first, second, third})
        window->setLayer(50);
    // Set after the window's own layer, to start exactly two above it. Later steps of the window
    // have to keep that distance.
    child->setLayer(52);
    EXPECT_EQ(child->layer, 52);

    // From 50 each, first leads with 50, 45, 45, then second with 45, 50, 40. When third comes
    // last, first drops to 40, second to 45, and third stands at 50.
    for (UIWindow* window : {first, second, third})
        window->bringToFront();
    EXPECT_EQ(first->layer, 40);
    EXPECT_EQ(second->layer, 45);
    EXPECT_EQ(third->layer, 50);

    // Five less would be 7 for first and 0 for second. Both are held at 10, which lifts second
    // above the 5 it had.
    first->setLayer(12);
    second->setLayer(5);
    third->bringToFront();
    EXPECT_EQ(first->layer, 10);
    EXPECT_EQ(second->layer, 10) << "raised from below 10";

    // Now first stands at 50 and third steps down to 45. Its child goes from 52 to 47 with it.
    first->bringToFront();
    EXPECT_EQ(third->layer, 45);
    EXPECT_EQ(child->layer, 47) << "two above its window, as before";

    // Showing, and a press over the window, bring it forward as well.
    third->hide();
    // Third was at 45 before it was hidden, so showing it takes it to 50 and pushes first from 50
    // to 45.
    third->show();
    EXPECT_EQ(third->layer, 50);
    EXPECT_EQ(first->layer, 45);
    // All three windows cover (25, 25), so the layers decide which of them gets the press.
    deliver(menu, mouseMove(25.0f, 25.0f));
    deliver(menu, mousePress(1, 25.0f, 25.0f));
    EXPECT_EQ(third->layer, 50) << "the window at the front took the press";
    // Sent straight to first, because the menu would offer the press to third in front. Without
    // the menu's move event, the mouse position has to be set by hand for first to count as under
    // the mouse.
    first->mousePosition = glm::vec2(25.0f);
    deliver(*first, mousePress(3, 25.0f, 25.0f));
    EXPECT_EQ(first->layer, 50);
    EXPECT_EQ(third->layer, 45);
}

TEST(UIWindow, AnyButtonOnTheCloseBoxClosesItWithTheClickAfterTheCloseSound)
{
    for (int button : {1, 2, 3})
    {
        SCOPED_TRACE(button);
        WindowMenu windowed;
        // The middle of the close square, which spans x 270 to 300 and y 70 to 100.
        EXPECT_TRUE(windowed.press(button, 285.0f, 85.0f));
        EXPECT_TRUE(windowed.window->hidden);
        EXPECT_EQ(windowed.window->closes, 1);
        // The order counts: the window closes while the press is still being handled, and the
        // click follows.
        EXPECT_EQ(windowed.environment.sounds, (std::vector<std::string>{windowCloseSound, windowClick}));
        EXPECT_FALSE(windowed.window->isDragging());
    }

    // Without a close box the square is part of the title bar: the press is
    // taken, nothing closes.
    WindowMenu plain("Settings", false);
    EXPECT_TRUE(plain.press(1, 285.0f, 85.0f));
    EXPECT_FALSE(plain.window->hidden);
    EXPECT_TRUE(plain.environment.sounds.empty());
    EXPECT_FALSE(plain.press(1, 285.0f, 250.0f)) << "below the window";
}

TEST(UIWindow, CloseRunsTheCallbackInsteadOfTheHookAndEscapeClosesOnlyWhenAsked)
{
    WindowMenu windowed;
    std::vector<UIWindow*> called;
    // The window is compared by address below, so the test sees that the callback gets the very
    // window that closed, and gets it once.
    windowed.window->onCloseCallback = [&called](UIWindow& window)
    {
        EXPECT_TRUE(window.hidden) << "hidden first";
        called.push_back(&window);
    };
    windowed.window->close();
    EXPECT_EQ(called, std::vector<UIWindow*>{windowed.window});
    // The callback takes the place of onClose, so the hook's counter stays at zero.
    EXPECT_EQ(windowed.window->closes, 0);
    // No click here: that sound belongs to a press on the close box, not to close itself.
    EXPECT_EQ(windowed.environment.sounds, std::vector<std::string>{windowCloseSound});

    WindowMenu escaped;
    // closeOnEscape is off in a new window, so the key is not taken and the menu reports it as
    // unhandled.
    EXPECT_FALSE(escaped.send(KeyboardInputEvent(27, 1)));
    EXPECT_FALSE(escaped.window->hidden);
    escaped.window->closeOnEscape = true;
    EXPECT_FALSE(escaped.send(KeyboardInputEvent(97, 1))) << "another key";
    EXPECT_TRUE(escaped.send(KeyboardInputEvent(27, 1)));
    EXPECT_TRUE(escaped.window->hidden);
    EXPECT_EQ(escaped.window->closes, 1);
}

TEST(UIWindow, EnteringAndLeavingTheCloseSquarePlaysTheHoverSoundEachTime)
{
    struct Case
    {
        const char* name;
        std::string caption;
        bool closeable;
    };
    // The second case has neither bar nor box, yet the square above the top right corner answers
    // the mouse in the same way.
    const Case cases[] = {
        {"with a close box", "Settings", true},
        {"without a close box or title bar", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowMenu windowed(c.caption, c.closeable);
        windowed.hover(150.0f, 150.0f);
        EXPECT_TRUE(windowed.environment.sounds.empty());
        // Cleared after the first hover, so that entering the square must be what makes the window
        // dirty again.
        windowed.window->setDirty(false);
        windowed.hover(285.0f, 85.0f);
        EXPECT_TRUE(windowed.window->isCloseHovered());
        EXPECT_TRUE(windowed.window->isDirty());
        // Still inside the square, so this adds no sound. The two sounds at the end are one for
        // entering and one for leaving.
        windowed.hover(290.0f, 90.0f);
        windowed.hover(150.0f, 150.0f);
        EXPECT_FALSE(windowed.window->isCloseHovered());
        EXPECT_EQ(windowed.environment.sounds, (std::vector<std::string>{windowHoverSound, windowHoverSound}));
    }
}

TEST(UIWindow, TheTitleBarShowsWithACaptionOrACloseBoxAndWidensTheHoverArea)
{
    struct Case
    {
        const char* name;
        std::string caption;
        bool closeable;
        bool titleBar;
    };
    const Case cases[] = {
        {"caption", "Settings", false, true},
        {"close box", "", true, true},
        {"neither", "", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowMenu windowed(c.caption, c.closeable);
        EXPECT_EQ(windowed.window->hasTitleBar(), c.titleBar);
        UIWindow& window = *windowed.window;
        // Sets the position directly and asks at once, so the answer depends on the point alone
        // and needs no event or update.
        const auto overAt = [&window](float x, float y)
        {
            window.mousePosition = glm::vec2(x, y);
            return window.isMouseOver();
        };
        EXPECT_EQ(overAt(150.0f, 85.0f), c.titleBar);
        // With a title bar, y 100 lies inside an area from 70 to 200. Without one it is the top
        // edge itself, which does not count as over.
        EXPECT_EQ(overAt(150.0f, 100.0f), c.titleBar) << "the seam between bar and body";
        EXPECT_TRUE(overAt(299.0f, 199.0f));
        // Strict on all four sides.
        EXPECT_FALSE(overAt(150.0f, 70.0f));
        // These points lie exactly on the left, right and bottom edges, while (299, 199) above is
        // just inside the corner.
        EXPECT_FALSE(overAt(100.0f, 150.0f));
        EXPECT_FALSE(overAt(300.0f, 150.0f));
        EXPECT_FALSE(overAt(150.0f, 200.0f));
    }
}

TEST(UIWindow, AButtonOneDragOnTheStripMovesWindowAndChildrenOnceOnRelease)
{
    struct Case
    {
        const char* name;
        std::string caption;
    };
    // The strip of a window without title bar is there, only not drawn.
    const Case cases[] = {{"title bar", "Settings"}, {"invisible strip", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowMenu windowed(c.caption, false);
        UIWindow& window = *windowed.window;
        window.movable = true;
        // The corners are relative to the window. Added to (100, 100) they become (110, 110) to
        // (160, 130), and the move by (40, 40) takes them to (150, 150) and (200, 170).
        auto* child = static_cast<RecordingElement*>(
            window.addChild(new RecordingElement(windowed.log, "child", glm::vec2(10.0f), glm::vec2(60.0f, 30.0f))));

        windowed.hover(150.0f, 85.0f);
        windowed.press(3, 150.0f, 85.0f);
        EXPECT_FALSE(window.isDragging()) << "a right press starts nothing";
        windowed.release(3, 150.0f, 85.0f);

        EXPECT_TRUE(windowed.press(1, 150.0f, 85.0f));
        ASSERT_TRUE(window.isDragging());
        // As priority element the window gets the menu's input, even when the mouse is elsewhere.
        EXPECT_EQ(windowed.menu.getPriorityElement(), &window);

        // While dragging the children are neither offered events nor updated,
        // and the window stays where it is.
        windowed.log.clear();
        windowed.hover(180.0f, 105.0f);
        windowed.send(KeyboardInputEvent(97, 1));
        // The message after << is evaluated only on failure, so front() is not called on an empty
        // log.
        EXPECT_TRUE(windowed.log.empty()) << windowed.log.front();
        EXPECT_EQ(window.lower, glm::vec2(100.0f));
        // The release is taken, as the window holds the input, but the drag waits for button 1.
        EXPECT_TRUE(windowed.release(3, 180.0f, 105.0f));
        EXPECT_TRUE(window.isDragging()) << "another button's release";

        // The shift is the release point minus the press point: (190, 125) - (150, 85) = (40, 40).
        // The stop at (180, 105) on the way does not count.
        windowed.release(1, 190.0f, 125.0f);
        EXPECT_FALSE(window.isDragging());
        EXPECT_EQ(windowed.menu.getPriorityElement(), nullptr);
        EXPECT_EQ(window.lower, glm::vec2(140.0f, 140.0f));
        EXPECT_EQ(window.upper, glm::vec2(340.0f, 240.0f));
        EXPECT_EQ(child->lower, glm::vec2(150.0f, 150.0f));
        EXPECT_EQ(child->upper, glm::vec2(200.0f, 170.0f));

        windowed.log.clear();
        windowed.menu.update();
        EXPECT_EQ(windowed.log.front(), "child.update") << "updated again after the drag";
    }

    WindowMenu fixed("Settings", false);
    EXPECT_TRUE(fixed.press(1, 150.0f, 85.0f)) << "taken, but an unmovable window does not drag";
    EXPECT_FALSE(fixed.window->isDragging());
}

TEST(UIWindow, AWindowHiddenOrDeletedWhileDraggingFreesItsMenu)
{
    WindowMenu windowed("Settings", true);
    // Lies well to the right of the window and takes presses, so its log shows whether the menu's
    // input gets past the window.
    auto* neighbour = static_cast<RecordingElement*>(windowed.menu.addChild(
        new RecordingElement(windowed.log, "neighbour", glm::vec2(400.0f, 0.0f), glm::vec2(500.0f, 100.0f))));
    neighbour->takesMouse = true;
    UIWindow& window = *windowed.window;
    window.movable = true;
    window.closeOnEscape = true;

    // Escape during a drag closes the window: it must not keep the menu's input.
    windowed.hover(150.0f, 85.0f);
    windowed.press(1, 150.0f, 85.0f);
    ASSERT_TRUE(window.isDragging());
    // The window closes instead of landing, so the pending drag is dropped without moving it.
    windowed.send(KeyboardInputEvent(27, 1));
    EXPECT_TRUE(window.hidden);
    EXPECT_FALSE(window.isDragging());
    EXPECT_EQ(window.lower, glm::vec2(100.0f)) << "not moved";
    EXPECT_EQ(windowed.menu.getPriorityElement(), nullptr);
    EXPECT_TRUE(windowed.press(1, 450.0f, 50.0f));
    EXPECT_EQ(windowed.log.back(), "neighbour.down 1");

    // Shown again at its old place, so the same press on the strip can start a second drag.
    window.show();
    windowed.hover(150.0f, 85.0f);
    windowed.press(1, 150.0f, 85.0f);
    ASSERT_EQ(windowed.menu.getPriorityElement(), &window);
    // Removed before it is deleted, so the menu's tree keeps no pointer to it. The reference and
    // the pointer in WindowMenu dangle from here on, so the rest uses only the menu and the log.
    windowed.menu.removeChild(&window);
    delete &window;
    EXPECT_EQ(windowed.menu.getPriorityElement(), nullptr);
    // The earlier press left the same entry. Without clearing, the last check could pass on that
    // one.
    windowed.log.clear();
    EXPECT_TRUE(windowed.press(1, 450.0f, 50.0f)) << "reaches the neighbour, not the deleted window";
    EXPECT_EQ(windowed.log.back(), "neighbour.down 1");
}

TEST(UIWindow, APressOfButtonOneDuringADragShowsItsReleaseWasLostAndEndsIt)
{
    WindowMenu windowed("Settings", true);
    UIWindow& window = *windowed.window;
    window.movable = true;
    windowed.hover(150.0f, 85.0f);
    windowed.press(1, 150.0f, 85.0f);
    ASSERT_TRUE(window.isDragging());

    // Let go outside the game's window, unheard; back on the title, the
    // player grabs it again: a drag from there.
    EXPECT_NO_THROW(windowed.press(1, 200.0f, 90.0f));
    // The press ended the old drag and started a new one, so the window is still the priority
    // element.
    EXPECT_TRUE(window.isDragging());
    EXPECT_EQ(windowed.menu.getPriorityElement(), &window);
    // (230, 110) - (200, 90) gives (30, 20), so the window goes to (130, 120). Measured from the
    // first press it would have gone to (180, 125).
    windowed.release(1, 230.0f, 110.0f);
    EXPECT_FALSE(window.isDragging());
    EXPECT_EQ(window.lower, glm::vec2(130.0f, 120.0f)) << "moved by the offset from the second press";

    // Lost again; the next press lands on the body: the drag ends where the
    // window stands, and the menu hears everything again.
    windowed.press(1, 200.0f, 105.0f);
    ASSERT_TRUE(window.isDragging());
    // The window now covers (130, 120) to (330, 220), with its strip from y 90 to 120, so this
    // point is on the body. Treated as a release, it would have moved the window by (50, 75).
    windowed.press(1, 250.0f, 180.0f);
    EXPECT_FALSE(window.isDragging());
    EXPECT_EQ(window.lower, glm::vec2(130.0f, 120.0f));
    EXPECT_EQ(windowed.menu.getPriorityElement(), nullptr);
    windowed.release(1, 250.0f, 180.0f);

    // Lost once more, and the press is on the close box: it closes.
    windowed.press(1, 200.0f, 105.0f);
    ASSERT_TRUE(window.isDragging());
    // The middle of the close square at its new place, x 300 to 330 and y 90 to 120.
    windowed.press(1, 315.0f, 105.0f);
    EXPECT_TRUE(window.hidden);
    EXPECT_EQ(windowed.menu.getPriorityElement(), nullptr);
}

TEST_F(MenuDrawingTest, AWindowDrawsShadowTitleBandCaptionCloseBoxAndBodyAtItsLayer)
{
    WindowMenu windowed;
    // Showing brings the window to the front, so its shapes end up in the batch of frontLayer that
    // is read below.
    windowed.window->show();
    windowed.hover(285.0f, 85.0f);
    frameOf(windowed.menu);
    const UIMenu::LayerBatch& batch = batchOf(windowed.menu, UIWindow::frontLayer);
    const std::vector<Vertex2D>& triangles = batch.triangles;

    // Each result lists where in the triangle list a filled rectangle with these corners starts. A
    // smaller index is drawn earlier, so the comparisons below check what covers what.
    const std::vector<size_t> shadow = filledRectStarts(batch, glm::vec2(100.0f, 70.0f), glm::vec2(300.0f, 200.0f));
    const std::vector<size_t> band = filledRectStarts(batch, glm::vec2(100.0f, 70.0f), glm::vec2(300.0f, 100.0f));
    const std::vector<size_t> closeBox = filledRectStarts(batch, glm::vec2(270.0f, 70.0f), glm::vec2(300.0f, 100.0f));
    const std::vector<size_t> body = filledRectStarts(batch, glm::vec2(100.0f), glm::vec2(300.0f, 200.0f));
    ASSERT_EQ(shadow.size(), 1u);
    ASSERT_EQ(band.size(), 1u);
    ASSERT_EQ(closeBox.size(), 1u);
    // The body is filled twice with the same corners: first the panel colour, then the sheen over
    // it.
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(shadow[0], 0u) << "the shadow comes first";
    EXPECT_LT(band[0], closeBox[0]);
    EXPECT_LT(closeBox[0], body[0]);
    EXPECT_EQ(Color(triangles[shadow[0]].color), Color(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color(triangles[band[0]].color), ui::windowGradientColors()[0]);
    EXPECT_EQ(Color(triangles[closeBox[0]].color), ui::buttonHoverColor()) << "hovered";
    EXPECT_EQ(Color(triangles[body[0]].color), ui::panelColor());
    // The sheen's corners: top left, top right, bottom left, bottom right.
    const size_t sheen = body[1];
    // The first three vertices are top left, bottom left and top right. The bottom right corner is
    // missing from that triangle and is read from the last of the six vertices.
    const std::vector<Color> corners = {Color(triangles[sheen].color), Color(triangles[sheen + 2].color),
                                        Color(triangles[sheen + 1].color), Color(triangles[sheen + 5].color)};
    EXPECT_EQ(corners, ui::windowGradientColors());

    // Band frame, the close box's left edge and the body frame, in the border colour.
    EXPECT_EQ(lineColorsOf(batch), std::set<uint32_t>{ui::borderColor().toInt()});
    // Nine lines of two vertices each: four for the band frame, one for the close box and four for
    // the body frame.
    EXPECT_EQ(batch.lines.size(), 2u * (4u + 1u + 4u));
    // The band frame fills the first eight vertices, so the close box's edge starts at index 8.
    EXPECT_EQ(glm::vec2(batch.lines[8].position), glm::vec2(270.0f, 70.0f));
    EXPECT_EQ(glm::vec2(batch.lines[9].position), glm::vec2(270.0f, 100.0f));
    // The caption in "Xolonium" 18, the "x" in "Xolonium" 23, both white.
    EXPECT_EQ(glyphColorsOf(batch), std::set<uint32_t>{0xffffffffu});
    // Text is grouped by font texture, so two sizes of one font give two entries.
    EXPECT_EQ(batch.textData.size(), 2u);
    EXPECT_EQ(batch.textData.count(FontCache::getFont("Xolonium", 18, false)->getTexture().get()), 1u);
    EXPECT_EQ(batch.textData.count(FontCache::getFont("Xolonium", 23, false)->getTexture().get()), 1u);

    // Without caption and close box: the shadow of the body alone, no band.
    windowed.window->setCaption("");
    windowed.window->setCloseable(false);
    frameOf(windowed.menu);
    const UIMenu::LayerBatch& plain = batchOf(windowed.menu, UIWindow::frontLayer);
    // Without the strip the shadow has the same corners as the body, so it is counted together
    // with the panel and the sheen.
    EXPECT_EQ(filledRectStarts(plain, glm::vec2(100.0f), glm::vec2(300.0f, 200.0f)).size(), 3u);
    EXPECT_TRUE(filledRectStarts(plain, glm::vec2(100.0f, 70.0f), glm::vec2(300.0f, 100.0f)).empty());
    EXPECT_TRUE(plain.textData.empty());
}

TEST_F(MenuDrawingTest, AClosableWindowShowsItsBandAboveTheBodyAndTheXAtItsRightEnd)
{
    setSize(400, 300);
    sampledTexelForTexel("Xolonium", 18, false);
    sampledTexelForTexel("Xolonium", 23, false);
    WindowMenu windowed;
    const MenuPicture picture = frameOf(windowed.menu, Color(0, 0, 0));

    // Over black the shadow does not show: the band covers rows 70 to 99.
    const auto brightness = [&picture](int x, int y)
    {
        const Color color = picture.at(x, y);
        return int(color.r) + int(color.g) + int(color.b);
    };
    // One row above the strip is still black, so nothing of the window reaches higher than y 70.
    EXPECT_EQ(brightness(200, 69), 0);
    EXPECT_GT(brightness(150, 72), 30) << "the band";
    EXPECT_GT(brightness(150, 98), 30);
    EXPECT_EQ(brightness(150, 230), 0) << "nothing below the body";

    // The "x": bright pixels in the close square only, none in the body.
    int brightInSquare = 0;
    int brightInBody = 0;
    for (int y = 70; y < 200; ++y)
        for (int x = 100; x < 300; ++x)
        {
            // The sum of the channels reaches 765 at most, so above 600 only nearly white glyph
            // pixels are left.
            if (brightness(x, y) <= 600)
                continue;
            // The caption is bright too, but it lies above y 100 and left of x 270, so it adds to
            // neither counter.
            if (y >= 100)
                ++brightInBody;
            else if (x >= 270)
                ++brightInSquare;
        }
    EXPECT_GT(brightInSquare, 10);
    EXPECT_EQ(brightInBody, 0);
}

TEST_F(MenuDrawingTest, ADraggedWindowOutlinesWhereItWouldLand)
{
    setSize(400, 300);
    WindowMenu windowed("", false);
    windowed.window->movable = true;
    windowed.hover(150.0f, 85.0f);
    windowed.press(1, 150.0f, 85.0f);
    // 50 right and 20 down from the press at (150, 85). The top of the strip goes from 70 to 90
    // and the bottom of the body from 200 to 220.
    windowed.send(mouseMove(200.0f, 105.0f, 50.0f, 20.0f));
    const MenuPicture picture = frameOf(windowed.menu, Color(0, 0, 0));
    // The outline from (150, 90) to (350, 220), the strip included; the
    // window itself stays at (100, 100) to (300, 200).
    EXPECT_TRUE(menuColorNear(picture.at(250, 90), ui::borderColor())) << "top edge";
    EXPECT_TRUE(menuColorNear(picture.at(250, 220), ui::borderColor())) << "bottom edge";
    // Inside the outline but right of the window, which ends at x 300. Black here shows that only
    // lines are drawn, not a filled preview.
    EXPECT_TRUE(menuColorNear(picture.at(320, 150), Color(0, 0, 0))) << "inside, beyond the window";
    EXPECT_EQ(windowed.window->lower, glm::vec2(100.0f));
}

TEST_F(MenuDrawingTest, CenteringPutsTheBodyInTheMiddleOfTheScreenWithoutTheTitleBar)
{
    UIWindow window(nullptr, glm::vec2(0.0f), glm::vec2(100.0f, 50.0f));
    window.setCaption("Centred");
    window.center();
    // (200 - 100) / 2 = 50 and (120 - 50) / 2 = 35. With the strip of 30 counted in, the body
    // would start at y 50 instead.
    EXPECT_EQ(window.lower, glm::vec2(50.0f, 35.0f)) << "on the 200 x 120 screen";
    EXPECT_EQ(window.upper, glm::vec2(150.0f, 85.0f));
    // The window was built with a null menu, so there are no other windows to step down and it
    // only raises itself.
    window.bringToFront();
    EXPECT_EQ(window.layer, 50) << "without a menu, only this window";
}
