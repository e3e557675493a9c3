// The selection grid's logic without drawing: geometry, content and its
// refusals, selection, hovering, scrolling, the Delete key and drops
// through the input queue.

#include "UISelectionTesting.h"

#include "Ildermoor/UI/Input/DragAndDropEvent.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UISelectionSorter.h"
#include "Utilities/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The centre of the cell as the grid lays it out now.
glm::vec2 selectionCellCentre(const UISelection& grid, int column, int row)
{
    // The rectangle is the clipped one, so for a row cut at an edge this is the centre of the part
    // that shows. The returned state is ignored. A row below the grid would give a point outside
    // it, so callers pass cells that are at least partly visible.
    glm::vec2 cellLower;
    glm::vec2 cellUpper;
    grid.getCellRect(column, row, cellLower, cellUpper);
    return (cellLower + cellUpper) * 0.5f;
}

// Hands the event straight to the grid instead of going through an Input queue. With the default
// wheel of 0 it is plain motion; the scrolling test passes -1 to turn the wheel as well.
void selectionMoveTo(UISelection& grid, const glm::vec2& at, float wheel = 0.0f)
{
    MouseInputEvent event(-1, -1, at.x, at.y, 1.0f, 0.0f, wheel);
    grid.receive(event);
}

// A left (or other) click on the cell: motion onto it, press, release.
void selectionClick(UISelection& grid, int column, int row, int button = 1)
{
    // The point is taken once, so press and release share it and no drag distance arises. The
    // motion goes first because it sets the hovered cell and plays the mouseover sound that the
    // click test counts.
    const glm::vec2 at = selectionCellCentre(grid, column, row);
    selectionMoveTo(grid, at);
    deliver(grid, mousePress(button, at.x, at.y));
    deliver(grid, mouseRelease(button, at.x, at.y));
}

// Hands every queued event to the receiver, then tells the event the result,
// as the client's frame does.
void deliverQueuedSelectionEvents(Input& input, UIElement& receiver)
{
    // popEvent yields a null pointer once the queue is empty, which ends the loop. The result of
    // receive matters: for a drop, false makes afterDispatch hand the item back with a null target
    // and cell (-1,-1). The shared pointer keeps the event alive across both calls.
    while (std::shared_ptr<InputEvent> event = input.popEvent())
        event->afterDispatch(receiver.receive(*event));
}

// Turns a refusal into its message, so that a table can check the exact text and not merely that
// something was thrown. Only exceptions derived from std::exception are caught; others pass
// through to the test framework.
std::string selectionThrown(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "";
}

// Counts the grid's calls and leaves the cells alone, so the arrangement in a test stays the one
// the test made.
class CountingSelectionSorter : public UISelectionSorter
{
public:
    int sorts = 0;
    void sort() override { ++sorts; }
};

} // namespace

TEST(UISelection, LaysCellsOutFromTheCornerAndCutsThemAtTheRowsEdges)
{
    UISelection grid = sevenColumnGrid(140.0f);
    // Seven columns need eight gaps, one on each side and six between, of the default 5 pixels:
    // (400 - 40) / 7 is about 51.43.
    const float k = 360.0f / 7.0f;
    EXPECT_FLOAT_EQ(grid.getCellSize(), k);
    // Only whole rows count: 140 / 56.43 is about 2.48, which becomes 2, although a third row
    // shows in part.
    EXPECT_EQ(grid.getVisibleRows(), 2); // 140 / (k + 5)

    struct Case
    {
        const char* name;
        int column;
        int row;
        int state;
        float top;
        float bottom;
    };
    // The grid runs from y 50 to 190; cells may show from 55 to 185.
    const Case cases[] = {
        {"first", 0, 0, UISelection::Whole, 55.0f, 55.0f + k},
        {"third row, cut at the bottom", 3, 2, UISelection::CutAtBottom, 65.0f + 2.0f * k, 185.0f},
        {"fourth row, below", 0, 3, UISelection::Invisible, 70.0f + 3.0f * k, 185.0f},
    };
    // Row r starts at 55 + r * (k + 5). Row 2 starts at about 167.9 and would end at 219.3, so its
    // bottom is clipped to 185. Row 3 starts at about 224.3 and its bottom is still clipped to
    // 185, so an invisible cell comes back with its lower edge past its upper one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec2 cellLower;
        glm::vec2 cellUpper;
        EXPECT_EQ(grid.getCellRect(c.column, c.row, cellLower, cellUpper), c.state);
        EXPECT_FLOAT_EQ(cellLower.x, 105.0f + float(c.column) * (5.0f + k));
        EXPECT_FLOAT_EQ(cellUpper.x, cellLower.x + k);
        EXPECT_FLOAT_EQ(cellLower.y, c.top);
        EXPECT_FLOAT_EQ(cellUpper.y, c.bottom);
    }

    // Scrolled half a row: the first row is cut at the top.
    for (int i = 0; i < 20; ++i)
        grid.addEmptyCell(UISelection::noCell);
    // The 20 cells fill three rows and two fit, so one row of scrolling is allowed. Without enough
    // rows the target would stay 0 and the loop below would never end. Each update closes a fifth
    // of the gap, giving 0.2, 0.36, 0.488 and 0.59, so the loop stops after four. The first row
    // then starts about 33 pixels higher, near 21.7, and is clipped to 55.
    grid.scroll(1);
    while (grid.getScrollOffset() < 0.5f)
        grid.update();
    glm::vec2 cellLower;
    glm::vec2 cellUpper;
    EXPECT_EQ(grid.getCellRect(0, 0, cellLower, cellUpper), UISelection::CutAtTop);
    EXPECT_FLOAT_EQ(cellLower.y, 55.0f);

    // The spacing recomputes the cell size.
    grid.setSpacing(10.0f);
    // Eight gaps of 10 pixels leave 320 for seven cells, about 45.7 each.
    EXPECT_FLOAT_EQ(grid.getCellSize(), (400.0f - 80.0f) / 7.0f);

    // A grid too narrow for its column has no cell to show or find.
    UISelection narrow(glm::vec2(0.0f), glm::vec2(5.0f, 100.0f), 1);
    // Two gaps of 5 in a width of 5 give a cell size of -5 and a row pitch of -5 + 5 = 0, so a row
    // cannot be found by dividing by the pitch. The cell is added so that the search has a key and
    // fails on geometry, not on an empty grid.
    narrow.addEmptyCell(UISelection::noCell);
    EXPECT_EQ(narrow.getVisibleRows(), 0);
    EXPECT_EQ(narrow.cellAt(glm::vec2(2.0f, 50.0f)), UISelection::noCell);
}

TEST(UISelection, CellAtFindsTheCellStrictlyInsideItsRectangle)
{
    UISelection grid(glm::vec2(0.0f), glm::vec2(115.0f, 200.0f), 2); // cells of 50
    grid.addEmptyCell(glm::ivec2(0, 0));
    grid.addEmptyCell(glm::ivec2(1, 1));
    // With three gaps of 5, columns span 5 to 55 and 60 to 110, and rows do the same. So x = 5 is
    // exactly an edge, x = 57 lies in the gap, and (80, 30) is inside the place of column 1, row
    // 0, which has no key.
    EXPECT_EQ(grid.cellAt(glm::vec2(30.0f, 30.0f)), glm::ivec2(0, 0));
    EXPECT_EQ(grid.cellAt(glm::vec2(80.0f, 80.0f)), glm::ivec2(1, 1));
    EXPECT_EQ(grid.cellAt(glm::vec2(5.0f, 30.0f)), UISelection::noCell) << "on the edge";
    EXPECT_EQ(grid.cellAt(glm::vec2(80.0f, 30.0f)), UISelection::noCell) << "a position without a key";
    EXPECT_EQ(grid.cellAt(glm::vec2(57.0f, 30.0f)), UISelection::noCell) << "between cells";
}

TEST(UISelection, CellAtFindsWhatAScanOfEveryKeyFinds)
{
    // Every position on a half-pixel lattice over and around a scrolled
    // grid, edges and gaps included, against the first key in key order
    // whose clipped rectangle holds it.
    for (float spacing : {5.0f, 0.0f, 2.5f})
    {
        // Spacing 0 makes neighbours share an edge. As the comparison is strict, a point on that
        // edge belongs to neither cell, and the half-pixel lattice can land exactly on such edges.
        SCOPED_TRACE(spacing);
        UISelection grid = sevenColumnGrid(150.0f);
        grid.setSpacing(spacing);
        for (int i = 0; i < 40; ++i)
            grid.addEmptyCell(UISelection::noCell);
        grid.deleteItemAt(glm::ivec2(3, 1));
        // Forty cells make six rows and two fit, so a target of 2 is within range. Four updates
        // cover 1 - 0.8^4 = 0.59 of the way and leave the offset near 1.18, so the top visible row
        // is cut and row numbers on screen differ from those in the keys.
        grid.scroll(2);
        for (int i = 0; i < 4; ++i)
            grid.update();
        int found = 0;
        for (float y = 40.0f; y < 210.0f; y += 0.5f)
            for (float x = 90.0f; x < 510.0f; x += 0.5f)
            {
                const glm::vec2 position(x, y);
                glm::ivec2 expected = UISelection::noCell;
                // The slow reference answer. It can ignore the state that getCellRect returns,
                // because a rectangle whose lower edge lies past its upper one holds no point
                // under these comparisons.
                for (const auto& [cell, item] : grid.getCells())
                {
                    glm::vec2 cellLower;
                    glm::vec2 cellUpper;
                    grid.getCellRect(cell.x, cell.y, cellLower, cellUpper);
                    if (cellLower.x < x && x < cellUpper.x && cellLower.y < y && y < cellUpper.y)
                    {
                        expected = cell;
                        break;
                    }
                }
                found += expected != UISelection::noCell ? 1 : 0;
                ASSERT_EQ(grid.cellAt(position), expected) << x << ", " << y;
            }
        // Guards against an empty agreement, in which both searches answer noCell everywhere. The
        // lattice has 340 by 840 points, so a thousand hits is a low bar.
        EXPECT_GT(found, 1000);
    }
}

TEST(UISelection, InsertsIntoTheFirstFreeCellRowByRow)
{
    UILog log;
    UISelection grid(glm::vec2(0.0f), glm::vec2(200.0f, 300.0f), 3);
    std::vector<UISelectionItem*> items;
    for (const char* name : {"a", "b", "c", "d"})
    {
        // Inserted items belong to the grid, which deletes them on removal, so they are made with
        // new and the test never frees them. The vector only keeps pointers for the checks.
        items.push_back(new RecordingSelectionItem(log, name));
        grid.insertItem(items.back(), UISelection::noCell);
    }
    // With three columns the fourth item wraps to the start of the second row.
    const glm::ivec2 expected[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(grid.getPosition(items[i]), expected[i]);
        EXPECT_EQ(items[i]->selection, &grid);
    }
    EXPECT_EQ(log, (UILog{"a.inserted", "b.inserted", "c.inserted", "d.inserted"}));

    // An empty cell is free for an item, but taken for another empty cell.
    grid.deleteItemAt(glm::ivec2(1, 0));
    // Deleting left the key (1,0) with a null item, so the search for a free cell stops there
    // before it reaches (1,1). The second deletion below empties the same cell again.
    auto* e = new RecordingSelectionItem(log, "e");
    grid.insertItem(e, UISelection::noCell);
    EXPECT_EQ(grid.getPosition(e), glm::ivec2(1, 0));
    grid.deleteItemAt(glm::ivec2(1, 0));
    // An empty cell needs a position without a key. Row 0 and (0,1) all have keys, the null one at
    // (1,0) included, so it goes to (1,1) and the row count stays 2.
    grid.addEmptyCell(UISelection::noCell);
    EXPECT_EQ(grid.getCells().count(glm::ivec2(1, 1)), 1u);
    EXPECT_EQ(grid.getItem(glm::ivec2(1, 0)), nullptr);
    EXPECT_EQ(grid.getRowCount(), 2);

    // addCopy inserts a clone; the caller keeps its own item.
    RecordingSelectionItem prototype(log, "p");
    // The prototype lives on the stack, so the grid must never own it. The clone takes the null
    // cell at (1,0), like any inserted item.
    grid.addCopy(prototype);
    EXPECT_NE(grid.getItem(glm::ivec2(1, 0)), nullptr);
    EXPECT_FALSE(grid.contains(&prototype));
}

TEST(UISelection, RefusesBadPositionsAndArrangementsLeavingEverythingAsItWas)
{
    UILog log;
    int destroyed = 0;
    UISelection grid(glm::vec2(0.0f), glm::vec2(200.0f, 300.0f), 3);
    auto* placed = new RecordingSelectionItem(log, "placed");
    grid.insertItem(placed, glm::ivec2(0, 0));
    grid.addEmptyCell(glm::ivec2(1, 0));
    // A copy of the map, not a reference, so that it keeps the state from before the refusals.
    const UISelection::Cells before = grid.getCells();

    // A stack object is used on purpose: a grid that kept or deleted it after refusing would do so
    // to memory it does not own. The counter shows a deletion.
    RecordingSelectionItem refused(log, "refused");
    refused.destructions = &destroyed;
    // An arrangement must hold each of the grid's items exactly once and use columns 0 to 2. Each
    // of these three breaks one rule only: the first two have valid keys, and the third has the
    // right item under a bad column. That way the expected message names the right check.
    UISelection::Cells withoutTheItem{{glm::ivec2(1, 0), nullptr}};
    UISelection::Cells withTheItemTwice{{glm::ivec2(0, 0), placed}, {glm::ivec2(2, 0), placed}};
    UISelection::Cells withColumnThree{{glm::ivec2(3, 0), placed}, {glm::ivec2(1, 0), nullptr}};
    struct Case
    {
        const char* name;
        std::function<void()> action;
        const char* error;
    };
    const Case cases[] = {
        {"column too large", [&] { grid.insertItem(&refused, glm::ivec2(3, 0)); }, "position invalid"},
        {"negative column", [&] { grid.insertItem(&refused, glm::ivec2(-1, 0)); }, "position invalid"},
        {"occupied", [&] { grid.insertItem(&refused, glm::ivec2(0, 0)); }, "insertion position occupied"},
        {"empty cell on a key", [&] { grid.addEmptyCell(glm::ivec2(1, 0)); }, "insertion position occupied"},
        {"empty cell outside", [&] { grid.addEmptyCell(glm::ivec2(0, -2)); }, "position invalid"},
        {"arrangement lacking the item", [&] { grid.setItems(withoutTheItem); }, "values invalid"},
        {"arrangement with the item twice", [&] { grid.setItems(withTheItemTwice); }, "values invalid"},
        {"arrangement with column 3", [&] { grid.setItems(withColumnThree); }, "keys invalid"},
    };
    // All cases share one grid, which works only because each refusal must leave it unchanged; the
    // comparison with the copy checks that after every case.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selectionThrown(c.action), c.error);
        EXPECT_EQ(grid.getCells(), before);
    }
    EXPECT_EQ(destroyed, 0) << "a refused item stays the caller's";
    EXPECT_EQ(refused.selection, nullptr);

    EXPECT_THROW(grid.getPosition(&refused), std::runtime_error);
    EXPECT_EQ(selectionThrown([&] { grid.getPosition(&refused); }), "item is not part of the selection");
    // The cell width is a division by the number of columns, so zero is refused in the
    // constructor.
    EXPECT_EQ(selectionThrown([] { UISelection noColumns(glm::vec2(0.0f), glm::vec2(100.0f), 0); }),
              "columns must be at least 1");

    // Rows have no bound.
    auto* far = new RecordingSelectionItem(log, "far");
    // This holds downwards only: the table above shows that row -2 is refused.
    grid.insertItem(far, glm::ivec2(0, 500));
    EXPECT_EQ(grid.getPosition(far), glm::ivec2(0, 500));
}

TEST(UISelection, ARearrangementMovesItemsButNotTheMarksAndRemovalsDeleteThem)
{
    UILog log;
    // The items write through pointers to this counter and refer to the log, so both are declared
    // before the grid and outlive it.
    int destroyed = 0;
    UISelection grid(glm::vec2(0.0f), glm::vec2(200.0f, 300.0f), 3);
    CountingSelectionSorter sorter;
    std::vector<RecordingSelectionItem*> items;
    for (const char* name : {"a", "b", "c"})
    {
        items.push_back(new RecordingSelectionItem(log, name));
        items.back()->destructions = &destroyed;
        grid.insertItem(items.back(), UISelection::noCell);
    }
    // Setting the sorter links it back to the grid and sorts straight away. Adding a cell sorts
    // again, which brings the count to 2.
    grid.setSorter(&sorter);
    EXPECT_EQ(sorter.selection, &grid);
    EXPECT_EQ(sorter.sorts, 1) << "at once";
    grid.addEmptyCell(UISelection::noCell);
    EXPECT_EQ(sorter.sorts, 2);
    grid.select(glm::ivec2(0, 0));

    // Clears the traces of inserting and selecting, and the dirty flag below, so that whatever the
    // checks find comes from setItems alone.
    log.clear();
    grid.setDirty(false);
    grid.setItems({{glm::ivec2(0, 0), items[2]}, {glm::ivec2(1, 0), nullptr}, {glm::ivec2(2, 0), items[0]},
                   {glm::ivec2(0, 1), items[1]}});
    EXPECT_EQ(grid.getPosition(items[0]), glm::ivec2(2, 0));
    // a was selected at (0,0) and has moved to (2,0). The mark stays at (0,0), which now holds c,
    // because the grid stores a position and not an item.
    EXPECT_EQ(grid.getSelectedCell(), glm::ivec2(0, 0));
    EXPECT_TRUE(grid.isDirty());
    EXPECT_TRUE(log.empty()) << "no hook runs";
    // A sorter that applied its order through setItems would call itself without end if setItems
    // sorted again.
    EXPECT_EQ(sorter.sorts, 2) << "not sorted again";

    // The count follows the new arrangement: a goes from (2,0), then c from (0,0), then b with
    // clear. The two removals keep the key with a null item, while clear drops the keys as well.
    grid.removeItem(items[0]);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(grid.getCells().count(glm::ivec2(2, 0)), 1u) << "the cell stays, empty";
    grid.deleteItemAt(glm::ivec2(0, 0));
    EXPECT_EQ(destroyed, 2);
    grid.clear();
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(grid.getCells().empty());
    EXPECT_EQ(grid.getSelectedCell(), glm::ivec2(0, 0)) << "marks are positions";
}

TEST(UISelection, ClicksSelectAgainAndRightClicksGoToTheItem)
{
    UILog log;
    RecordingUIEnvironment environment;
    // Declared after the environment, so it is destroyed first and never refers to one that is
    // gone.
    const ScopedUIEnvironment installed(environment);
    UISelection grid = sevenColumnGrid();
    grid.insertItem(new RecordingSelectionItem(log, "a"), glm::ivec2(0, 0));
    grid.insertItem(new RecordingSelectionItem(log, "b"), glm::ivec2(1, 0));
    grid.addEmptyCell(glm::ivec2(2, 0));
    // Logs into the same list as the items, so the expected order also proves that the item's hook
    // runs before the grid's callback.
    grid.selectedCallback = [&](UISelection* from, UISelectionItem* item)
    { log.push_back(std::string("callback ") + (from == &grid ? "grid " : "? ") + (item ? "item" : "null")); };
    grid.deselectedCallback = [&](UISelection*, UISelectionItem*) { log.push_back("deselected callback"); };
    log.clear();

    // The second click selects the cell again: the hook, the callback and the select sound all
    // repeat, with no deselection between them. The mouseover sound plays once, because the
    // pointer never left the cell.
    selectionClick(grid, 0, 0);
    selectionClick(grid, 0, 0);
    EXPECT_EQ(log, (UILog{"a.selected", "callback grid item", "a.selected", "callback grid item"}));
    EXPECT_EQ(environment.sounds, (std::vector<std::string>{"interface/mouseover 0.25", "interface/select 0.70",
                                                            "interface/select 0.70"}));

    log.clear();
    // An empty cell can be selected too. The item a is told it lost the mark, and the callback
    // then receives a null item.
    selectionClick(grid, 2, 0);
    EXPECT_EQ(log, (UILog{"a.deselected", "deselected callback", "callback grid null"}));
    EXPECT_EQ(grid.getSelectedCell(), glm::ivec2(2, 0));

    log.clear();
    // Button 3 goes to the item's onMouseDown and leaves the mark on the empty cell.
    selectionClick(grid, 1, 0, 3);
    EXPECT_EQ(log, UILog{"b.down 3"});
    EXPECT_EQ(grid.getSelectedCell(), glm::ivec2(2, 0));

    // setSelectedCell moves the mark quietly; clearSelection calls nothing.
    log.clear();
    // The first call leaves the empty cell (2,0), so there is no item to notify. The second leaves
    // b, which accounts for the only two entries. Neither call tells the newly marked item
    // anything.
    grid.setSelectedCell(glm::ivec2(1, 0));
    grid.setSelectedCell(glm::ivec2(0, 0));
    EXPECT_EQ(log, (UILog{"b.deselected", "deselected callback"}));
    grid.clearSelection();
    EXPECT_EQ(grid.getSelectedCell(), UISelection::noCell);

    // A grid that is not selectable only plays nothing and keeps no mark.
    grid.selectable = false;
    log.clear();
    selectionClick(grid, 0, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(grid.getSelectedCell(), UISelection::noCell);
}

TEST(UISelection, DeleteRemovesOnlyADeletableSelectedItemAtTheNextUpdate)
{
    UILog log;
    int destroyed = 0;
    UISelection grid = sevenColumnGrid();
    auto* kept = new RecordingSelectionItem(log, "kept");
    auto* deletable = new RecordingSelectionItem(log, "deletable");
    deletable->deletable = true;
    deletable->destructions = &destroyed;
    grid.insertItem(kept, glm::ivec2(0, 0));
    grid.insertItem(deletable, glm::ivec2(1, 0));
    // Returns whether the grid consumed the key. It does so only when the selected cell holds a
    // deletable item, so otherwise the key stays free for other elements.
    auto pressDelete = [&] { return deliver(grid, KeyboardInputEvent(UISelection::deleteKey, 1)); };

    EXPECT_FALSE(pressDelete()) << "nothing selected";
    grid.select(glm::ivec2(0, 0));
    EXPECT_FALSE(pressDelete());
    EXPECT_FALSE(kept->removeRequested);
    grid.select(glm::ivec2(1, 0));
    EXPECT_FALSE(deliver(grid, KeyboardInputEvent(8, 1))) << "another key";
    // The press only requests the removal; the item is deleted by the next update. Code that
    // handles the key event can therefore still use the item until then.
    EXPECT_TRUE(pressDelete());
    EXPECT_EQ(destroyed, 0);
    // Resets the flag, so that the later check shows the removal in update marks the grid dirty,
    // not the earlier selection.
    grid.setDirty(false);
    grid.update();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(grid.getItem(glm::ivec2(1, 0)), nullptr);
    EXPECT_TRUE(grid.isDirty());
    EXPECT_EQ(grid.getItem(glm::ivec2(0, 0)), kept);
}

TEST(UISelection, HoveringFlipsTheItemsFlagsAndOnlyTheWheelIsConsumed)
{
    UILog log;
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    UISelection grid = sevenColumnGrid();
    auto* a = new RecordingSelectionItem(log, "a");
    auto* b = new RecordingSelectionItem(log, "b");
    grid.insertItem(a, glm::ivec2(0, 0));
    grid.insertItem(b, glm::ivec2(1, 0));

    const glm::vec2 onA = selectionCellCentre(grid, 0, 0);
    selectionMoveTo(grid, onA);
    EXPECT_TRUE(a->hovered);
    grid.setDirty(false);
    // Half a cell is about 25.7 pixels, so three pixels off the centre is still the same cell.
    // Only a change of the hovered cell marks the grid dirty.
    selectionMoveTo(grid, onA + glm::vec2(3.0f));
    EXPECT_FALSE(grid.isDirty()) << "motion within one cell";
    selectionMoveTo(grid, selectionCellCentre(grid, 1, 0));
    EXPECT_FALSE(a->hovered);
    EXPECT_TRUE(b->hovered);
    EXPECT_TRUE(grid.isDirty());
    EXPECT_EQ(grid.getHoveredCell(), glm::ivec2(1, 0));
    EXPECT_EQ(environment.sounds.size(), 2u);
    EXPECT_EQ(environment.sounds.back(), "interface/mouseover 0.25");

    // Between cells nothing is hovered and nothing plays.
    selectionMoveTo(grid, glm::vec2(102.0f, 52.0f));
    EXPECT_FALSE(b->hovered);
    EXPECT_EQ(grid.getHoveredCell(), UISelection::noCell);
    EXPECT_EQ(environment.sounds.size(), 2u);

    // Motion is never consumed, so other elements can follow the pointer too. The wheel is
    // consumed inside the grid even though its single row leaves nothing to scroll, and is let
    // through at x = 50, left of the grid.
    MouseInputEvent motion(-1, -1, 150.0f, 80.0f, 2.0f, 0.0f, 0.0f);
    EXPECT_FALSE(grid.receive(motion));
    MouseInputEvent wheel(-1, -1, 150.0f, 80.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(grid.receive(wheel));
    MouseInputEvent wheelOutside(-1, -1, 50.0f, 80.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(grid.receive(wheelOutside));
}

TEST(UISelection, APressDraggedBeyondTheThresholdDrags)
{
    UILog log;
    UISelection grid = sevenColumnGrid();
    grid.insertItem(new RecordingSelectionItem(log, "a"), glm::ivec2(0, 0));
    const glm::vec2 start = selectionCellCentre(grid, 0, 0);
    selectionMoveTo(grid, start);
    deliver(grid, mousePress(1, start.x, start.y));
    // The press remembers its cell at once, but this alone is not yet a drag; isDragging also
    // needs distance.
    EXPECT_EQ(grid.getDragCell(), glm::ivec2(0, 0));

    struct Step
    {
        float dx;
        bool dragging;
    };
    // The threshold is strict: 5 pixels is still a click and 5.5 is a drag. The last step returns
    // to 4 pixels and ends the drag, so the state follows the current distance from the press and
    // does not latch.
    const Step steps[] = {{5.0f, false}, {5.5f, true}, {20.0f, true}, {4.0f, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.dx);
        selectionMoveTo(grid, start + glm::vec2(step.dx, 0.0f));
        grid.update();
        EXPECT_EQ(grid.isDragging(), step.dragging);
    }
}

TEST(UISelection, ScrollsBetweenZeroAndTheRowsThatDoNotFit)
{
    UISelection grid = sevenColumnGrid(120.0f); // room for 2 rows
    for (int i = 0; i < 20; ++i)
        grid.addEmptyCell(UISelection::noCell);
    // Twenty cells in seven columns make three rows, one more than fits, so the scroll target is
    // limited to the range 0 to 1. The requests for 5 and -3 are cut to those ends.
    EXPECT_EQ(grid.getRowCount(), 3);
    grid.scroll(5);
    EXPECT_EQ(grid.getScrollTarget(), 1);
    grid.scroll(-3);
    EXPECT_EQ(grid.getScrollTarget(), 0);

    // A wheel step towards the user scrolls one row down.
    selectionMoveTo(grid, glm::vec2(150.0f, 80.0f), -1.0f);
    EXPECT_EQ(grid.getScrollTarget(), 1);

    // A fifth of the gap per update, dirty while the step is above 0.0001.
    float offset = 0.0f;
    int updates = 0;
    // The gap after n updates is 0.8^n and the next step is a fifth of it. That step first drops
    // to 0.0001 or less when the gap is below 0.0005, which takes 35 dirty updates; the 36th
    // leaves the grid clean and ends the loop. The limit of 100 stops a grid that never settles.
    for (;; ++updates)
    {
        grid.setDirty(false);
        grid.update();
        const float step = 0.2f * (1.0f - offset);
        EXPECT_NEAR(grid.getScrollOffset(), offset + step, 1e-6f);
        offset = grid.getScrollOffset();
        if (!grid.isDirty())
            break;
        ASSERT_LT(updates, 100);
    }
    // The last dirty limit, 0.0001 / 0.2, bounds the remaining gap at 0.0005, with one percent
    // allowed for rounding.
    EXPECT_LE(1.0f - offset, 0.0001f / 0.2f * 1.01f);
    EXPECT_GT(updates, 30);

    UISelection fitting = sevenColumnGrid(120.0f);
    // Fourteen cells fill exactly the two rows that fit, so there is nothing to scroll to.
    for (int i = 0; i < 14; ++i)
        fitting.addEmptyCell(UISelection::noCell);
    fitting.scroll(1);
    EXPECT_EQ(fitting.getScrollTarget(), 0);
}

// Drops travel through the input queue, as in the client's frame.
class UISelectionDrops : public testing::Test
{
protected:
    // The grid is never given this object, yet the drops it sends arrive in this queue. It is
    // declared first and so outlives the grid.
    Input input{nullptr, 800, 600};
    UILog log;
    SelectionNames names;
    UISelection grid = sevenColumnGrid();

    // Filled here because the name is keyed by the address of the grid member. Items keep a
    // pointer to the map, so a test can still add names after creating them.
    UISelectionDrops() { names[&grid] = "grid"; }

    RecordingSelectionItem* add(const char* name, const glm::ivec2& cell)
    {
        auto* item = new RecordingSelectionItem(log, name, &names);
        grid.insertItem(item, cell);
        return item;
    }

    // Press on one cell, release on another, and deliver what was queued.
    void dragAndDrop(const glm::ivec2& from, const glm::ivec2& to)
    {
        const glm::vec2 start = selectionCellCentre(grid, from.x, from.y);
        const glm::vec2 end = selectionCellCentre(grid, to.x, to.y);
        selectionMoveTo(grid, start);
        deliver(grid, mousePress(1, start.x, start.y));
        selectionMoveTo(grid, end);
        deliver(grid, mouseRelease(1, end.x, end.y));
        // The release ends the drag at once, while the drop itself still waits in the queue.
        EXPECT_EQ(grid.getDragCell(), UISelection::noCell);
        // Drops the hooks of the press and release, so that the tests see only what delivering the
        // drop causes.
        log.clear();
        deliverQueuedSelectionEvents(input, grid);
    }
};

TEST_F(UISelectionDrops, APlainClickSendsADropBackToTheSameGrid)
{
    struct Case
    {
        const char* name;
        bool accepts;
        bool rearranges;
        UILog hooks;
    };
    // With both flags the item is swapped with itself and no hook runs. With accepting alone, a is
    // both target and dragged item, so it gets both hooks, the target's first. Without accepting,
    // the drop is refused and handed back, and rearrangeable makes no difference.
    const Case cases[] = {
        {"accepting and rearranging", true, true, {}},
        {"accepting", true, false, {"a.itemDropped grid grid (0,0)", "a.dropped grid grid (0,0)"}},
        {"not accepting", false, false, {"a.dropped grid null (-1,-1)"}},
        {"rearranging but not accepting", false, true, {"a.dropped grid null (-1,-1)"}},
    };
    add("a", glm::ivec2(0, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        grid.acceptsDrops = c.accepts;
        grid.rearrangeable = c.rearranges;
        dragAndDrop(glm::ivec2(0, 0), glm::ivec2(0, 0));
        EXPECT_EQ(log, c.hooks);
        EXPECT_NE(grid.getItem(glm::ivec2(0, 0)), nullptr);
    }
}

TEST_F(UISelectionDrops, ARearrangeableGridSwapsCellsAndTheMarkFollowsItsItem)
{
    grid.acceptsDrops = true;
    grid.rearrangeable = true;
    RecordingSelectionItem* a = add("a", glm::ivec2(0, 0));
    RecordingSelectionItem* b = add("b", glm::ivec2(2, 1));
    add("c", glm::ivec2(1, 0));
    dragAndDrop(glm::ivec2(0, 0), glm::ivec2(2, 1));
    EXPECT_EQ(grid.getItem(glm::ivec2(2, 1)), a);
    EXPECT_EQ(grid.getItem(glm::ivec2(0, 0)), b);
    // The gesture selected a at (0,0), and the swap carries the mark along to (2,1). This differs
    // from setItems, where the mark keeps its position.
    EXPECT_EQ(grid.getSelectedCell(), glm::ivec2(2, 1));
    EXPECT_TRUE(log.empty());

    // Dropped outside the grid, nobody takes it: it comes back.
    const glm::vec2 start = selectionCellCentre(grid, 1, 0);
    // The point (700, 500) lies beyond the grid's corner at (500, 250), but the grid where the
    // press began still sends the drop.
    selectionMoveTo(grid, start);
    deliver(grid, mousePress(1, start.x, start.y));
    deliver(grid, mouseRelease(1, 700.0f, 500.0f));
    log.clear();
    deliverQueuedSelectionEvents(input, grid);
    EXPECT_EQ(log, UILog{"c.dropped grid null (-1,-1)"});
}

TEST_F(UISelectionDrops, AnotherGridsDropReachesTheTargetAndTheDraggedItem)
{
    // Lies below the fixture's grid, which ends at y = 250, so the release point belongs to this
    // one only.
    UISelection other(glm::vec2(100.0f, 300.0f), glm::vec2(500.0f, 500.0f), 7);
    names[&other] = "other";
    other.acceptsDrops = true;
    other.rearrangeable = true;
    other.insertItem(new RecordingSelectionItem(log, "target", &names), glm::ivec2(1, 0));
    add("a", glm::ivec2(0, 0));

    const glm::vec2 start = selectionCellCentre(grid, 0, 0);
    const glm::vec2 end = selectionCellCentre(other, 1, 0);
    selectionMoveTo(grid, start);
    deliver(grid, mousePress(1, start.x, start.y));
    deliver(grid, mouseRelease(1, end.x, end.y));
    log.clear();
    deliverQueuedSelectionEvents(input, other);
    // Although the target is rearrangeable, nothing is swapped here: that is for drops within one
    // grid. The target item is given the source cell, and the dragged item the target cell. The
    // source grid does not accept drops, which matters only for a receiver.
    EXPECT_EQ(log, (UILog{"target.itemDropped grid other (0,0)", "a.dropped grid other (1,0)"}));
}

TEST_F(UISelectionDrops, ADropWhoseGridWasDeletedWhileQueuedDoesNothing)
{
    // The source lies where the grid lies, so the drop lands on the grid.
    auto source = std::make_unique<UISelection>(grid.lower, grid.upper, 7);
    source->insertItem(new RecordingSelectionItem(log, "a", &names), glm::ivec2(0, 0));
    const glm::vec2 start = selectionCellCentre(*source, 0, 0);
    selectionMoveTo(*source, start);
    deliver(*source, mousePress(1, start.x, start.y));
    deliver(*source, mouseRelease(1, start.x, start.y));
    // The drop is already queued when its source goes, together with the dragged item. The event
    // must notice this, as the null source below confirms.
    source.reset();

    // The grid accepts drops and has an item under the drop point, so the missing source is the
    // only reason left for it to refuse.
    grid.acceptsDrops = true;
    add("target", glm::ivec2(0, 0));
    log.clear();
    std::shared_ptr<InputEvent> queued = input.popEvent();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(static_cast<DragAndDropEvent&>(*queued).getSource(), nullptr);
    // Neither a grid under the drop nor the hand-back reaches the old grid.
    EXPECT_FALSE(grid.receive(*queued));
    // False is the result that normally hands the item back through its onDropped hook, so this is
    // the path that would touch the deleted grid.
    queued->afterDispatch(false);
    EXPECT_TRUE(log.empty());
}
