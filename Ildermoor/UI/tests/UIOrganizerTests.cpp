/*
 * Checks the rectangles that the layout classes compute, using elements that draw nothing. One
 * table gives each layout a function that returns a rectangle, and a loop compares its corners
 * with the expected ones. A second test calls a lister through its base class to show that the
 * plain placements stack there. Organizers and splitters answer from their rectangle and settings
 * alone, while a lister moves on with each advancing placement, so the order of calls on one
 * lister matters.
 */
#include "WidgetTesting.h"

#include "Ildermoor/UI/Layout/UIArbitraryVerticalSplitter.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Layout/UIGridSplitter.h"
#include "Ildermoor/UI/Layout/UIHorizontalMultiSplitter.h"
#include "Ildermoor/UI/Layout/UIHorizontalSplitter.h"
#include "Ildermoor/UI/Layout/UIOrganizer.h"
#include "Ildermoor/UI/Layout/UIVerticalLister.h"
#include "Ildermoor/UI/Layout/UIVerticalMultiSplitter.h"
#include "Ildermoor/UI/Layout/UIVerticalSplitter.h"
#include "Utilities/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

// An element of a given size that draws nothing; preferred size (50, 50).
class LaidOutElement : public UIElement
{
public:
    // Spans from (0, 0) to the given size, so any other position found later was set by the
    // organizer under test.
    explicit LaidOutElement(const glm::vec2& size) : UIElement(glm::vec2(0.0f), size) {}
    void render(UIMenu&) override {}
};

// Where the organizer puts an element of the size.
Rect placed(const std::function<UIElement*(UIElement*)>& place, const glm::vec2& size)
{
    // Lives only for this call and its rectangle is returned by value. What carries over from one
    // call to the next is the state of the organizer, which is how the lister cases build up
    // several rows.
    LaidOutElement element(size);
    place(&element);
    return element.getRect();
}

} // namespace

TEST(UIOrganizers, PlaceElementsAndCutCells)
{
    UIOrganizer padded(glm::vec2(0.0f), glm::vec2(100.0f));
    // The order is left, right, top, bottom. An element placed left therefore starts at x = 10,
    // and one placed right ends at 100 - 20 = 80.
    padded.setPadding(10, 20, 0, 0);
    // Centred in the padded organizer it covers x from 35 to 55, around (10 + 80) / 2 = 45. The
    // rectangle form of the centre gets the same answer for a rectangle at (500, 500), as only its
    // size counts.
    const glm::vec2 small(20.0f, 10.0f);
    // A lister from (0, 0) to (400, 300) with margin and padding 10.
    const auto lister = [] { return UIVerticalLister(glm::vec2(0.0f), glm::vec2(400.0f, 300.0f), 10, 10); };

    struct Case
    {
        const char* name;
        // Does the whole layout anew and returns the result, so no case depends on one that ran
        // before it.
        std::function<Rect()> layout;
        Rect expected;
    };
    const Case cases[] = {
        {"a 0 x 0 button at the top left of a 300-wide cell takes its preferred size",
         []
         {
             // A size of 0 x 0 stands for "not set". The expected rectangle shows a preferred size
             // as wide as the cell, 320 - 20 = 300, and 35 high.
             UIButton button("OK", glm::vec2(0.0f), glm::vec2(0.0f));
             UIOrganizer(glm::vec2(20.0f, 30.0f), glm::vec2(320.0f, 200.0f)).placeTopLeft(&button);
             return button.getRect();
         },
         rectFrom(20, 30, 320, 65)},
        // The centre is worked out from the paddings' difference: (100 - 10) / 2 = 45 across.
        {"left with uneven padding", [&] { return placed([&](UIElement* e) { return padded.placeLeft(e); }, small); },
         rectFrom(10, 45, 30, 55)},
        {"right with uneven padding", [&] { return placed([&](UIElement* e) { return padded.placeRight(e); }, small); },
         rectFrom(60, 45, 80, 55)},
        {"bottom right", [&] { return placed([&](UIElement* e) { return padded.placeBottomRight(e); }, small); },
         rectFrom(60, 90, 80, 100)},
        {"the centre's rectangle form", [&] { return padded.getCenterRect(rectFrom(500, 500, 520, 510)); },
         rectFrom(35, 45, 55, 55)},
        {"margins shrink a cell",
         []
         {
             // The organizer's own 1 x 1 rectangle plays no part, because applyMargins works on
             // the rectangle it is given.
             UIOrganizer organizer(rectFrom(0, 0, 1, 1));
             // Same order as the paddings: left 1, right 2, top 3, bottom 4. The 100 x 100 cell
             // thus becomes x from 1 to 98 and y from 3 to 96.
             organizer.setMargin(1, 2, 3, 4);
             return organizer.applyMargins(rectFrom(0, 0, 100, 100));
         },
         rectFrom(1, 3, 98, 96)},
        {"a lister's first row sits inside margin and padding",
         [&]
         {
             // A fresh lister for each case, since placing with advance changes it.
             UIVerticalLister rows = lister();
             return placed([&](UIElement* e) { return rows.placeLeftInRow(e, true); }, glm::vec2(100.0f, 30.0f));
         },
         rectFrom(10, 10, 110, 40)},
        {"its second row starts at y 50",
         [&]
         {
             // The first row covers y from 10 to 40 and the margin of 10 follows, which puts the
             // second at 50.
             UIVerticalLister rows = lister();
             placed([&](UIElement* e) { return rows.placeTopLeftAndAdvance(e, true); }, glm::vec2(100.0f, 30.0f));
             return placed([&](UIElement* e) { return rows.placeTopLeft(e); }, glm::vec2(100.0f, 30.0f));
         },
         rectFrom(10, 50, 110, 80)},
        {"a control after a caption without advance shares its row",
         [&]
         {
             // Without advance the caption leaves the row's top at 10, so the control starts there
             // too. Its right edge is the inner one, 390, and its left edge is 390 - 150 = 240.
             UIVerticalLister rows = lister();
             placed([&](UIElement* e) { return rows.placeLeftInRow(e, false); }, glm::vec2(100.0f, 25.0f));
             return placed([&](UIElement* e) { return rows.placeTopRightAndAdvance(e, true); },
                           glm::vec2(150.0f, 20.0f));
         },
         rectFrom(240, 10, 390, 30)},
        {"the row after that control advances by the control's height",
         [&]
         {
             // Only the advancing call moves the lister: 10 + 20 + 10 = 40. The caption's greater
             // height of 25 is not remembered, or the next row would start at 45.
             UIVerticalLister rows = lister();
             placed([&](UIElement* e) { return rows.placeLeftInRow(e, false); }, glm::vec2(100.0f, 25.0f));
             placed([&](UIElement* e) { return rows.placeRightInRow(e, true); }, glm::vec2(150.0f, 20.0f));
             return placed([&](UIElement* e) { return rows.placeTopCenter(e, true); }, glm::vec2(100.0f, 20.0f));
         },
         rectFrom(150, 40, 250, 60)},
        {"placeBottomRight goes right-aligned into the next row",
         [&]
         {
             // "Bottom" does not mean the lister's lower edge here: the element goes to the next
             // free row at 10 + 30 + 10 = 50, and only the right alignment is kept.
             UIVerticalLister rows = lister();
             placed([&](UIElement* e) { return rows.placeTopLeft(e); }, glm::vec2(100.0f, 30.0f));
             return placed([&](UIElement* e) { return rows.placeBottomRight(e); }, glm::vec2(50.0f, 30.0f));
         },
         rectFrom(340, 50, 390, 80)},
        {"a 1 x 30 element keeps its size",
         [&]
         {
             // Guards the rule for unset sizes: a width of 1 is small but real and must not be
             // replaced by the preferred one.
             UIVerticalLister rows = lister();
             return placed([&](UIElement* e) { return rows.placeTopLeft(e); }, glm::vec2(1.0f, 30.0f));
         },
         rectFrom(10, 10, 11, 40)},
        {"a 0 x 0 element in a lister takes its preferred size",
         [&]
         {
             UIVerticalLister rows = lister();
             return placed([&](UIElement* e) { return rows.placeTopLeft(e); }, glm::vec2(0.0f));
         },
         rectFrom(10, 10, 60, 60)},
        {"a lister's row rectangle spans the inner width",
         [&]
         {
             UIVerticalLister rows = lister();
             // Called only for its advance, so the rectangle is dropped. The next row then starts
             // at 10 + 15 + 10 = 35.
             rows.nextTopRightRect(glm::vec2(30.0f, 15.0f), true);
             return rows.nextRow(20.0f);
         },
         rectFrom(10, 35, 390, 55)},
        {"rows, gap 10, splits 1: the first",
         [] { return UIHorizontalMultiSplitter(glm::vec2(0.0f), glm::vec2(100.0f), 10, 0, 1).firstPartition(); },
         rectFrom(0, 0, 100, 45)},
        {"rows, gap 10, splits 1: the second",
         [] { return UIHorizontalMultiSplitter(glm::vec2(0.0f), glm::vec2(100.0f), 10, 0, 1).lastPartition(); },
         rectFrom(0, 55, 100, 100)},
        {"rows, splits 0: one row",
         [] { return UIHorizontalMultiSplitter(glm::vec2(0.0f), glm::vec2(100.0f), 10, 0, 0).partition(0); },
         rectFrom(0, 0, 100, 100)},
        {"columns shrunk by the margins",
         []
         {
             // One split makes two columns of (100 - 10) / 2 = 45, the second from 55 to 100. The
             // margins then shrink that column to 56 and 98; taken off the whole area before
             // splitting, they would give another left edge.
             UIVerticalMultiSplitter columns(glm::vec2(0.0f), glm::vec2(100.0f), 10, 0, 1);
             columns.setMargin(1, 2, 3, 4);
             return columns.partition(1);
         },
         rectFrom(56, 3, 98, 96)},
        {"a 2 x 2 grid, gap 10: cell 3",
         [] { return UIGridSplitter(glm::vec2(0.0f), glm::vec2(100.0f), 10, 0, 2, 2).partition(3); },
         rectFrom(55, 55, 100, 100)},
        {"cuts at 100 and 200, gap 10: column 0",
         [] {
             // Cuts are measured from the rectangle's left edge, so 100 means x = 120. Half of the
             // gap goes to each side, which ends this column at 115.
             return UIArbitraryVerticalSplitter(rectFrom(20, 0, 420, 50), 10, 0, {100.0f, 200.0f}).partition(0);
         },
         rectFrom(20, 0, 115, 50)},
        {"column 1",
         [] {
             // Between two cuts the column loses half a gap at both ends: 120 + 5 = 125 and 220 -
             // 5 = 215.
             return UIArbitraryVerticalSplitter(rectFrom(20, 0, 420, 50), 10, 0, {100.0f, 200.0f}).partition(1);
         },
         rectFrom(125, 0, 215, 50)},
        {"column 2",
         [] {
             // The last column runs on to the rectangle's own right edge and loses half a gap only
             // on its left.
             return UIArbitraryVerticalSplitter(rectFrom(20, 0, 420, 50), 10, 0, {100.0f, 200.0f}).partition(2);
         },
         rectFrom(225, 0, 420, 50)},
        {"no cuts: the inner rectangle",
         [] { return UIArbitraryVerticalSplitter(rectFrom(20, 0, 420, 50), 10, 5, {}).partition(0); },
         rectFrom(25, 5, 415, 45)},
        {"setTopHeight(50), gap 10: the top",
         []
         {
             UIHorizontalSplitter halves(rectFrom(0, 20, 200, 220), 10, 0, 0.5f);
             // Replaces the ratio of 0.5. The height excludes the gap, so the split lies at 20 +
             // 50 + 5 = 75, a ratio of 55 / 200.
             halves.setTopHeight(50);
             return halves.top();
         },
         rectFrom(0, 20, 200, 70)},
        {"and the bottom",
         []
         {
             UIHorizontalSplitter halves(rectFrom(0, 20, 200, 220), 10, 0, 0.5f);
             // The bottom starts half a gap below the split at 75 and takes all that is left.
             halves.setTopHeight(50);
             return halves.bottom();
         },
         rectFrom(0, 80, 200, 220)},
        {"setRightWidth(45), gap 10: the right",
         []
         {
             UIVerticalSplitter halves(rectFrom(0, 0, 200, 100), 10, 0, 0.5f);
             // Measured from the right edge: the split falls at 200 - 45 - 5 = 150 and the right
             // part starts at 155.
             halves.setRightWidth(45);
             return halves.right();
         },
         rectFrom(155, 0, 200, 100)},
        {"makeLeftSquare: the left",
         []
         {
             UIVerticalSplitter halves(rectFrom(0, 0, 200, 100), 10, 0, 0.5f);
             // Sets the width of the left part to the height of 100, again without the gap.
             halves.makeLeftSquare();
             return halves.left();
         },
         rectFrom(0, 0, 100, 100)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Rect found = c.layout();
        // Ratios such as 55 / 200 are not exact in single precision.
        EXPECT_NEAR(found.lower.x, c.expected.lower.x, 1e-3f);
        EXPECT_NEAR(found.lower.y, c.expected.lower.y, 1e-3f);
        EXPECT_NEAR(found.upper.x, c.expected.upper.x, 1e-3f);
        EXPECT_NEAR(found.upper.y, c.expected.upper.y, 1e-3f);
    }
    // Two cuts make three columns, 0 to 2, so 3 is the first index out of range and must throw
    // instead of returning a rectangle.
    EXPECT_THROW(UIArbitraryVerticalSplitter(rectFrom(20, 0, 420, 50), 10, 0, {100.0f, 200.0f}).partition(3),
                 std::out_of_range);
    // The split position is the middle of the gap between the rows, which end at 45 and start at
    // 55.
    EXPECT_FLOAT_EQ(UIHorizontalMultiSplitter(glm::vec2(0.0f), glm::vec2(100.0f), 10, 0, 1).splitPosition(0), 50.0f);
}

// Code that knows only UIOrganizer can be handed a lister. Of each placement's name only the
// horizontal part then has an effect: left, right or centred; the vertical position comes from the
// next free row.
TEST(UIOrganizers, AListerStacksWithEachOfTheNinePlacements)
{
    using Placement = UIElement* (UIOrganizer::*)(UIElement*);
    struct Case
    {
        const char* name;
        Placement place;
        float left; // of a 50-wide element in a 200-wide lister
    };
    const Case cases[] = {
        {"placeLeft", &UIOrganizer::placeLeft, 0.0f},
        {"placeRight", &UIOrganizer::placeRight, 150.0f},
        {"placeTop", &UIOrganizer::placeTop, 75.0f},
        {"placeBottom", &UIOrganizer::placeBottom, 75.0f},
        {"placeCenter", &UIOrganizer::placeCenter, 75.0f},
        {"placeTopLeft", &UIOrganizer::placeTopLeft, 0.0f},
        {"placeTopRight", &UIOrganizer::placeTopRight, 150.0f},
        {"placeBottomLeft", &UIOrganizer::placeBottomLeft, 0.0f},
        {"placeBottomRight", &UIOrganizer::placeBottomRight, 150.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each placement and shared by its three rows. The margin is 5 and the
        // padding 0, so the first row starts right at the lister's top.
        UIVerticalLister lister(glm::vec2(0.0f, 20.0f), glm::vec2(200.0f, 320.0f), 5, 0);
        UIOrganizer& organizer = lister;
        // Each row is 30 high and followed by the margin of 5, so the tops are 35 apart.
        for (const float top : {20.0f, 55.0f, 90.0f})
        {
            const Rect rect = placed([&](UIElement* e) { return (organizer.*c.place)(e); }, glm::vec2(50.0f, 30.0f));
            // Compared exactly, as these whole numbers have no rounding error in float.
            EXPECT_EQ(rect.lower, glm::vec2(c.left, top));
        }
        // Placing moves the top of the lister's own rectangle down to the next free row. After
        // three rows that is 3 * 35 = 105 below the start, the last margin included.
        EXPECT_EQ(lister.rect.lower.y, 20.0f + 105.0f);
    }
}
