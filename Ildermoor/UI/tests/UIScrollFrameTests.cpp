#include "MenuTesting.h"
#include "UITesting.h"
#include "WidgetTesting.h"

#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/UIScrollFrame.h"
#include "Ildermoor/UI/Widgets/ScrollButton.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A frame 300 x 300 pixels away from the origin, so that a mix-up of
// relative and absolute positions shows.
const glm::vec2 scrollFrameLower(100.0f, 50.0f);
const glm::vec2 scrollFrameUpper(400.0f, 350.0f);

// Content from frame-relative y 20 to 620: three rows of 40 pixels.
std::unique_ptr<UIScrollFrame> tallScrollFrame()
{
    auto frame = std::make_unique<UIScrollFrame>(scrollFrameLower, scrollFrameUpper);
    for (float top : {20.0f, 300.0f, 580.0f})
        frame->addChild(new UIFrame(glm::vec2(10.0f, top), glm::vec2(200.0f, top + 40.0f)));
    return frame;
}

// A point on the bar, frame-relative y.
glm::vec2 onScrollBar(float y)
{
    return glm::vec2(scrollFrameUpper.x - 10.0f, scrollFrameLower.y + y);
}

bool scrollFrameDeliver(UIElement& element, const glm::vec2& at, int button, int state, float wheel = 0.0f)
{
    MouseInputEvent event(button, state, at.x, at.y, 0.0f, 0.0f, wheel);
    return element.receive(event);
}

} // namespace

TEST(UIScrollFrame, TheRangeSpansTheContentAndItsPaddingsOrIsZeroWhenTheContentFits)
{
    UIScrollFrame fitting(scrollFrameLower, scrollFrameUpper);
    UIElement* single = fitting.addChild(new UIFrame(glm::vec2(10.0f, 20.0f), glm::vec2(200.0f, 60.0f)));
    // 20 - 10 = 10 and 60 + 10 - 300 = -230: below the first, so both 0.
    EXPECT_EQ(fitting.getMinScroll(), 0);
    EXPECT_EQ(fitting.getMaxScroll(), 0);
    fitting.scrollSteps(3);
    EXPECT_EQ(fitting.getScrollPosition(), 0);
    EXPECT_EQ(single->lower, scrollFrameLower + glm::vec2(10.0f, 20.0f));

    const std::unique_ptr<UIScrollFrame> tall = tallScrollFrame();
    EXPECT_EQ(tall->getMinScroll(), 10);
    EXPECT_EQ(tall->getMaxScroll(), 330); // 620 + 10 - 300
    EXPECT_EQ(tall->getScrollPosition(), 10) << "clamped into the range at once";
    EXPECT_EQ(tall->getContent().front()->lower, scrollFrameLower + glm::vec2(10.0f, 10.0f));

    // An element added while scrolled is placed in content coordinates.
    tall->scrollBy(100);
    UIElement* added = tall->addChild(new UIFrame(glm::vec2(10.0f, 700.0f), glm::vec2(200.0f, 740.0f)));
    EXPECT_EQ(added->lower.y, scrollFrameLower.y + 700.0f - 110.0f);
    EXPECT_EQ(tall->getMaxScroll(), 450); // 740 + 10 - 300

    tall->setTopPadding(0);
    tall->setBottomPadding(60);
    EXPECT_EQ(tall->getMinScroll(), 20);
    EXPECT_EQ(tall->getMaxScroll(), 500);
    EXPECT_EQ(tall->getScrollPosition(), 110);
}

TEST(UIScrollFrame, WheelPagingAndButtonsScrollWithinTheRange)
{
    const std::unique_ptr<UIScrollFrame> frame = tallScrollFrame();
    UIElement& first = *frame->getContent().front();
    const glm::vec2 inside = scrollFrameLower + glm::vec2(150.0f, 150.0f);

    scrollFrameDeliver(*frame, inside, -1, -1);
    EXPECT_TRUE(scrollFrameDeliver(*frame, inside, -1, -1, -1.0f)) << "one notch towards the user";
    EXPECT_EQ(frame->getScrollPosition(), 20);
    EXPECT_EQ(first.lower.y, scrollFrameLower.y + 0.0f);

    // The handle now spans 24.2 to 150 of the frame: a press below it pages.
    EXPECT_TRUE(scrollFrameDeliver(*frame, onScrollBar(250.0f), 1, 1));
    scrollFrameDeliver(*frame, onScrollBar(250.0f), 1, 0);
    EXPECT_EQ(frame->getScrollPosition(), 320);
    EXPECT_EQ(first.lower.y, scrollFrameLower.y - 300.0f);
    scrollFrameDeliver(*frame, onScrollBar(280.0f), 1, 1);
    scrollFrameDeliver(*frame, onScrollBar(280.0f), 1, 0);
    EXPECT_EQ(frame->getScrollPosition(), 330) << "never past the end";
    EXPECT_EQ(first.lower.y, scrollFrameLower.y - 310.0f);

    // The up button, over the track's top end, takes its own click.
    scrollFrameDeliver(*frame, onScrollBar(10.0f), 1, 1);
    scrollFrameDeliver(*frame, onScrollBar(10.0f), 1, 0);
    EXPECT_EQ(frame->getScrollPosition(), 320);
    scrollFrameDeliver(*frame, onScrollBar(290.0f), 1, 1);
    scrollFrameDeliver(*frame, onScrollBar(290.0f), 1, 0);
    EXPECT_EQ(frame->getScrollPosition(), 330);

    // A press on the track above the handle pages back; off the bar nothing.
    scrollFrameDeliver(*frame, onScrollBar(30.0f), 3, 1);
    EXPECT_EQ(frame->getScrollPosition(), 30);
    EXPECT_FALSE(scrollFrameDeliver(*frame, inside, 1, 1));
    EXPECT_EQ(frame->getScrollPosition(), 30);
    // Away from the user, over the frame: up again.
    EXPECT_TRUE(scrollFrameDeliver(*frame, inside, -1, -1, 2.0f));
    EXPECT_EQ(frame->getScrollPosition(), 10);
}

TEST(UIScrollFrame, OnlyContentStrictlyInsideTheFrameLeftOfTheBarIsShown)
{
    struct Case
    {
        const char* name;
        glm::vec2 lower; // frame-relative
        glm::vec2 upper;
        bool shown;
    };
    const Case cases[] = {
        {"inside", {1.0f, 1.0f}, {279.0f, 299.0f}, true},
        {"top edge on the frame's top", {10.0f, 0.0f}, {100.0f, 40.0f}, false},
        {"left edge on the frame's left", {0.0f, 10.0f}, {100.0f, 40.0f}, false},
        {"bottom edge on the frame's bottom", {10.0f, 260.0f}, {100.0f, 300.0f}, false},
        {"right edge on the bar", {10.0f, 10.0f}, {280.0f, 40.0f}, false},
        {"under the bar", {10.0f, 10.0f}, {290.0f, 40.0f}, false},
        {"below the frame", {10.0f, 310.0f}, {100.0f, 350.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIScrollFrame frame(scrollFrameLower, scrollFrameUpper);
        // Paddings of 0 keep the range, and so the content, where it is.
        frame.setTopPadding(0);
        frame.setBottomPadding(0);
        const UIElement* element = frame.addChild(new UIFrame(c.lower, c.upper));
        ASSERT_EQ(frame.getScrollPosition(), 0);
        EXPECT_EQ(element->hidden, !c.shown);
    }

    // Scrolling shows and hides whole elements as they cross the edges.
    const std::unique_ptr<UIScrollFrame> tall = tallScrollFrame();
    const std::vector<UIElement*> rows = tall->getContent();
    EXPECT_FALSE(rows[0]->hidden);
    EXPECT_TRUE(rows[2]->hidden);
    tall->scrollBy(320); // to 330: the rows at -310, -30 and 250
    EXPECT_TRUE(rows[0]->hidden);
    EXPECT_TRUE(rows[1]->hidden);
    EXPECT_FALSE(rows[2]->hidden);
}

TEST(UIScrollFrame, TheWheelOverTheFrameNeverReachesTheChildren)
{
    UILog log;
    UIScrollFrame frame(scrollFrameLower, scrollFrameUpper);
    auto* child = new RecordingElement(log, "child", glm::vec2(10.0f, 10.0f), glm::vec2(200.0f, 100.0f));
    child->takesMoves = true;
    frame.addChild(child);
    const glm::vec2 overChild = scrollFrameLower + glm::vec2(50.0f, 50.0f);

    scrollFrameDeliver(frame, overChild, -1, -1);
    log.clear();
    // Nothing to scroll, and the wheel is taken all the same.
    EXPECT_TRUE(scrollFrameDeliver(frame, overChild, -1, -1, 1.0f));
    EXPECT_TRUE(scrollFrameDeliver(frame, overChild, -1, -1, -1.0f));
    EXPECT_EQ(log, UILog{});

    // Away from the frame the wheel goes the usual way.
    scrollFrameDeliver(frame, glm::vec2(10.0f, 10.0f), -1, -1);
    log.clear();
    scrollFrameDeliver(frame, glm::vec2(10.0f, 10.0f), -1, -1, 1.0f);
    EXPECT_EQ(log, (UILog{"child.mouse", "child.move"}));
}

TEST(UIScrollFrame, ClearDeletesTheContentAndKeepsTheButtonsAndTheRange)
{
    UILog log;
    int destroyed = 0;
    const std::unique_ptr<UIScrollFrame> frame = tallScrollFrame();
    auto* recorded = new RecordingElement(log, "row", glm::vec2(10.0f, 100.0f), glm::vec2(200.0f, 140.0f));
    recorded->destructions = &destroyed;
    frame->addChild(recorded);
    frame->scrollBy(50);

    frame->clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(frame->getContent().empty());
    ASSERT_EQ(frame->getChildren().size(), 2u);
    for (const UIElement* button : frame->getChildren())
        EXPECT_NE(dynamic_cast<const ScrollButton*>(button), nullptr);
    EXPECT_EQ(frame->getMinScroll(), 10);
    EXPECT_EQ(frame->getMaxScroll(), 330);
    EXPECT_EQ(frame->getScrollPosition(), 60);
    frame->scrollBy(-20);
    EXPECT_EQ(frame->getScrollPosition(), 40) << "the old range still holds";

    frame->addChild(new UIFrame(glm::vec2(10.0f, 20.0f), glm::vec2(200.0f, 60.0f)));
    EXPECT_EQ(frame->getMaxScroll(), 0);
    EXPECT_EQ(frame->getScrollPosition(), 0);

    // A child handed back leaves the content too: no later scroll moves it.
    UIElement* row = frame->addChild(new UIFrame(glm::vec2(10.0f, 500.0f), glm::vec2(200.0f, 540.0f)));
    frame->removeChild(row);
    const std::unique_ptr<UIElement> owned(row);
    EXPECT_EQ(frame->getContent().size(), 1u);
    const glm::vec2 before = row->lower;
    frame->scrollBy(100);
    EXPECT_EQ(row->lower, before);
}

TEST(UIScrollFrame, DraggingTheHandleScrollsInWholeStepsAndNotAtAllWithoutRange)
{
    const std::unique_ptr<UIScrollFrame> frame = tallScrollFrame();
    glm::vec2 handleLower;
    glm::vec2 handleUpper;
    frame->getHandleRect(handleLower, handleUpper);
    // Position 10 of the range 10 to 330, R = 620: the handle starts at the
    // track's top and is 300 / 620 of its 260 pixels long.
    EXPECT_EQ(handleLower, glm::vec2(380.0f, 70.0f));
    EXPECT_FLOAT_EQ(handleUpper.y, 70.0f + 300.0f / 620.0f * 260.0f);

    scrollFrameDeliver(*frame, onScrollBar(50.0f), -1, -1);
    frame->update();
    ASSERT_TRUE(frame->isHandleHovered());
    EXPECT_TRUE(scrollFrameDeliver(*frame, onScrollBar(50.0f), 1, 1)); // 30 below the handle's top
    EXPECT_TRUE(frame->isDragging());
    EXPECT_EQ(frame->getScrollPosition(), 10);

    // 50 pixels further: a step is 10 / 320 * 260 = 8.1 track pixels, so 6 steps.
    scrollFrameDeliver(*frame, onScrollBar(100.0f), -1, -1);
    frame->update();
    EXPECT_EQ(frame->getScrollPosition(), 70);
    // The handle follows on the next frames until it lies under the mouse.
    for (int i = 0; i < 10; ++i)
        frame->update();
    frame->getHandleRect(handleLower, handleUpper);
    EXPECT_NEAR(handleLower.y + 30.0f, onScrollBar(100.0f).y, 8.0f);

    scrollFrameDeliver(*frame, glm::vec2(0.0f), 3, 0); // any button, anywhere
    EXPECT_FALSE(frame->isDragging());
    const int released = frame->getScrollPosition();
    scrollFrameDeliver(*frame, onScrollBar(200.0f), -1, -1);
    frame->update();
    EXPECT_EQ(frame->getScrollPosition(), released);

    UIScrollFrame empty(scrollFrameLower, scrollFrameUpper);
    empty.getHandleRect(handleLower, handleUpper);
    EXPECT_EQ(handleLower, glm::vec2(380.0f, 70.0f));
    EXPECT_EQ(handleUpper, glm::vec2(400.0f, 330.0f)) << "the whole track";
    scrollFrameDeliver(empty, onScrollBar(100.0f), -1, -1);
    empty.update();
    scrollFrameDeliver(empty, onScrollBar(100.0f), 1, 1);
    ASSERT_TRUE(empty.isDragging());
    scrollFrameDeliver(empty, onScrollBar(250.0f), -1, -1);
    empty.update();
    EXPECT_EQ(empty.getScrollPosition(), 0);
}

TEST_F(MenuDrawingTest, AScrollFrameDrawsItsBarWithTheHandleInItsStateColourAndTheButtonsArrows)
{
    setSize(200, 150);
    WidgetMenu drawn;
    auto* frame = drawn.add(new UIScrollFrame(glm::vec2(10.0f, 10.0f), glm::vec2(190.0f, 140.0f)));
    for (float top : {10.0f, 200.0f})
        frame->addChild(new UIFrame(glm::vec2(10.0f, top), glm::vec2(100.0f, top + 40.0f)));
    glm::vec2 handleLower;
    glm::vec2 handleUpper;
    frame->getHandleRect(handleLower, handleUpper);
    const glm::vec2 onHandle = (handleLower + handleUpper) / 2.0f;
    // Between the handle (30 to 76.8) and the down button (from 120).
    const glm::vec2 onTrack(180.0f, 100.0f);
    const glm::vec2 inContent(120.0f, 100.0f);

    const MenuPicture idle = frameOf(drawn.menu);
    const UIMenu::LayerBatch& batch = batchOf(drawn.menu, 0);
    EXPECT_EQ(filledRectColor(batch, handleLower, handleUpper), ui::buttonColor());
    // The up button's arrow: centre (180, 20), tip up; the down one's at (180, 130).
    const auto hasTriangle = [&batch](glm::vec2 a, glm::vec2 b, glm::vec2 c)
    {
        for (size_t i = 0; i + 2 < batch.triangles.size(); i += 3)
            if (glm::vec2(batch.triangles[i].position) == a && glm::vec2(batch.triangles[i + 1].position) == b &&
                glm::vec2(batch.triangles[i + 2].position) == c &&
                Color(batch.triangles[i].color) == ui::buttonColor())
                return true;
        return false;
    };
    EXPECT_TRUE(hasTriangle({174.0f, 23.0f}, {186.0f, 23.0f}, {180.0f, 17.0f}));
    EXPECT_TRUE(hasTriangle({186.0f, 127.0f}, {174.0f, 127.0f}, {180.0f, 133.0f}));


    deliver(drawn.menu, mouseMove(onHandle.x, onHandle.y));
    drawn.menu.update();
    const MenuPicture hovered = frameOf(drawn.menu);
    EXPECT_EQ(filledRectColor(batchOf(drawn.menu, 0), handleLower, handleUpper), ui::buttonHoverColor());
    deliver(drawn.menu, mousePress(1, onHandle.x, onHandle.y));
    drawn.menu.update();
    const MenuPicture dragged = frameOf(drawn.menu);
    EXPECT_EQ(filledRectColor(batchOf(drawn.menu, 0), handleLower, handleUpper), ui::buttonPressedColor());

    // Grey on white, blended by alpha: one panel over the content area, two
    // over the track, the handle's colour over those.
    const auto over = [](const Color& paint, float below)
    { return float(paint.r) * float(paint.a) / 255.0f + below * (1.0f - float(paint.a) / 255.0f); };
    const float content = over(ui::panelColor(), 255.0f);
    const float track = over(ui::panelColor(), content);
    const glm::ivec2 onHandlePixel(onHandle);
    const struct
    {
        const char* state;
        const MenuPicture& picture;
        Color handle;
    } states[] = {
        {"idle", idle, ui::buttonColor()},
        {"hovered", hovered, ui::buttonHoverColor()},
        {"dragged", dragged, ui::buttonPressedColor()},
    };
    for (const auto& state : states)
    {
        SCOPED_TRACE(state.state);
        EXPECT_NEAR(state.picture.at(int(inContent.x), int(inContent.y)).r, content, 2.0f);
        EXPECT_NEAR(state.picture.at(int(onTrack.x), int(onTrack.y)).r, track, 2.0f);
        EXPECT_NEAR(state.picture.at(onHandlePixel.x, onHandlePixel.y).r, over(state.handle, track), 2.0f);
    }
}
