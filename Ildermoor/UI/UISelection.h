// A grid of square cells holding items (UISelectionItem): the icons of the
// building windows, the inventory and its quick bar, the saved ships. The
// user hovers a cell for the item's tooltip, clicks to select it, scrolls
// rows with the wheel, removes a deletable item with Delete and drags an
// item onto a cell of this or another grid.
//
// Cells: a map from (column, row) to an item, ordered by column, then row;
// a key holding null is an empty cell, a position without a key is no cell
// at all. The grid owns every item in it and deletes it with itself.
// Hovered, selected and drag cells are positions: removals, clear and
// setItems never move them.
//
// Geometry (L, U the grid's corners, s the spacing, k the cell size, window
// pixels, y downward): cell (c, r) runs from (L.x + s + c(s + k),
// L.y + s + (r - scrollOffset)(s + k)) over k x k, cut to the rows between
// L.y + s and U.y - s; there is no horizontal cut. The cell size is
// (width - 5(columns + 1)) / columns at construction, whatever the spacing.
//
// Scrolling: scrollTarget is in whole rows, 0 to rows - visible rows;
// scrollOffset follows it by a fifth of the gap per update.
//
// Dragging: a left press on a draggable grid marks the cell; beyond the
// drag threshold the item's picture follows the mouse. Every left release
// after such a press, a plain click too, queues a DragAndDropEvent on the
// input device; the grid under the mouse that accepts drops takes it, else
// the event hands the item back to this grid (returnDraggedItem). No item
// moves between grids: the items' hooks decide what a drop means.
//
// Drawing: the panel, then per cell its fill (hovered or selected), the
// item's picture over the clipped cell (a cut cell shows the matching part),
// the item's own drawing, its colour frame and the selected cell's white
// outline one pixel outside. Item pictures are textures rendered into, so
// their first row is drawn at the bottom. The overlay shows the hovered
// item's tooltip, or while dragging its picture at cell size under the mouse.
//
// Sounds through the UI environment: "interface/mouseover" at 0.25 when
// the mouse enters a cell, "interface/select" at 0.7 for a left press on a
// cell of a selectable grid.
//
// Errors: std::invalid_argument "columns must be at least 1" from the
// constructor; "position invalid" and "insertion position occupied" from
// insertItem and addEmptyCell, "item is null" from insertItem, "keys invalid" and "values invalid" from
// setItems, each before anything changes (a refused item stays the
// caller's); std::runtime_error "item is not part of the selection" from
// getPosition. Absent items are no error: a cell without one calls no hook.
// Drawing needs a reachable Rendering.
//
// Threads: the main thread only; no locks.
#pragma once

#include "UIElement.h"
#include "UISelectionItem.h"

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>

class DragAndDropEvent;
class Rect;
class UIMenu;
class UISelectionSorter;

class UISelection : public UIElement
{
public:
    struct CellOrder
    {
        bool operator()(const glm::ivec2& a, const glm::ivec2& b) const
        {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };
    using Cells = std::map<glm::ivec2, UISelectionItem*, CellOrder>;
    using Callback = std::function<void(UISelection*, UISelectionItem*)>;
    // Reaches the grid while it lives and null afterwards: what a queued
    // drop event holds of its source.
    using Handle = std::shared_ptr<UISelection* const>;

    // The grid's own item kind, with every base behaviour.
    class PlaceholderItem : public UISelectionItem
    {
    public:
        UISelectionItem* clone() const override { return new PlaceholderItem(); }
    };

    // Clip states of getCellRect.
    enum ClipState
    {
        Whole = 0,
        CutAtTop = 1,
        CutAtBottom = 2,
        Invisible = 3,
    };

    static inline const glm::ivec2 noCell{-1, -1};
    // SDL's key code of Delete.
    static constexpr int deleteKey = 127;

    UISelection(const glm::vec2& lower, const glm::vec2& upper, int columns);
    // Deletes every item; the sorter is not owned.
    ~UISelection() override;

    // Settings.
    void setSpacing(float value);
    void setBackgroundHidden(bool value);
    // Also sorts at once when not null.
    void setSorter(UISelectionSorter* value);

    // Queries.
    UISelectionItem* getItem(const glm::ivec2& cell) const;
    glm::ivec2 getPosition(const UISelectionItem* item) const;
    bool contains(const UISelectionItem* item) const;
    int getColumns() const { return columns; }
    // Keys (empty cells included) divided by the columns, rounded up.
    int getRowCount() const;
    int getVisibleRows() const;
    // The clipped rectangle of the cell and its ClipState.
    virtual int getCellRect(int column, int row, glm::vec2& cellLower, glm::vec2& cellUpper) const;
    // The first key whose clipped rectangle holds the position strictly;
    // noCell for none. It reads rectangles through getCellRect, but only of
    // the cells next to the position's place on the raster: a subclass that
    // moves cells elsewhere overrides it as well.
    virtual glm::ivec2 cellAt(const glm::vec2& position) const;

    // Content. noCell means the first free cell: for insertItem the first
    // position, row by row, without key or with an empty one; for
    // addEmptyCell the first without key.
    void insertItem(UISelectionItem* item, const glm::ivec2& cell);
    void addCopy(const UISelectionItem& item);
    void addEmptyCell(const glm::ivec2& cell);
    void removeItem(UISelectionItem* item);
    void deleteItemAt(const glm::ivec2& cell);
    void clear();
    // The same items in new places, with as many empty cells as the
    // arrangement holds.
    void setItems(const Cells& arrangement);
    void scroll(int rows);

    // Selection. select is a left click on the cell without the sound;
    // setSelectedCell moves the mark with no onSelected and no selected callback.
    void select(const glm::ivec2& cell);
    void setSelectedCell(const glm::ivec2& cell);
    void clearSelection();

    // An undelivered drop hands the dragged item back: its onDropped with
    // (this grid, null, noCell).
    void returnDraggedItem(const DragAndDropEvent& event);

    void renderOverlay() override;
    void update() override;
    bool onDragAndDrop(DragAndDropEvent& event) override;
    void onShow() override;
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    void render(UIMenu& menu) override;

    const Cells& getCells() const { return cells; }
    Handle getHandle() const { return handle; }
    float getSpacing() const { return spacing; }
    float getCellSize() const { return cellSize; }
    bool isBackgroundHidden() const { return backgroundHidden; }
    UISelectionSorter* getSorter() const { return sorter; }
    const glm::ivec2& getHoveredCell() const { return hoveredCell; }
    const glm::ivec2& getSelectedCell() const { return selectedCell; }
    const glm::ivec2& getDragCell() const { return dragCell; }
    bool isDragging() const { return dragging; }
    float getScrollOffset() const { return scrollOffset; }
    int getScrollTarget() const { return scrollTarget; }

    Callback selectedCallback;
    Callback deselectedCallback;
    bool draggable = true;
    bool acceptsDrops = false;
    // A drop from the grid onto itself swaps the two cells.
    bool rearrangeable = false;
    bool selectable = true;
    // Pixels the mouse travels from the press before the drag shows.
    float dragThreshold = 5.0f;

protected:
    bool onMouseDown(int button) override;
    void onMouseUp(int button) override;
    bool onMouseMove() override;
    bool onKeyDown(int key) override;

private:
    UISelectionSorter* sorter = nullptr;
    int columns;
    bool backgroundHidden = false;
    float spacing = 5.0f;
    float cellSize;
    Cells cells;
    glm::ivec2 hoveredCell = noCell;
    glm::ivec2 selectedCell = noCell;
    glm::ivec2 dragCell = noCell;
    glm::vec2 dragStart = glm::vec2(0.0f);
    bool dragging = false;
    float scrollOffset = 0.0f;
    int scrollTarget = 0;
    std::shared_ptr<UISelection*> handle;

    // Rows beyond it (and overlapping cells) are searched key by key.
    static constexpr int maxRasterRow = 1 << 24;

    // The top edge of the row's cells before any cut.
    float rowTop(int row) const;
    // The cell's clipped rectangle holds the position strictly.
    bool cellHolds(const glm::ivec2& cell, const glm::vec2& position) const;
    glm::ivec2 scanCellAt(const glm::vec2& position) const;
    void checkPosition(const glm::ivec2& cell) const;
    glm::ivec2 firstFreeCell() const;
    glm::ivec2 firstCellWithoutKey() const;
    void runSorter();
    // Steps 1 to 3 of a left click: the mark, onSelected, the callback.
    void selectCell(const glm::ivec2& cell);
    void deselectItemAt(const glm::ivec2& cell);
    void hoverCell(const glm::ivec2& cell);
    void swapCells(const glm::ivec2& a, const glm::ivec2& b);
    void updateScroll();
    // Each item's update; those asked to go are deleted.
    void updateItems();
    void drawCell(UIMenu& menu, const glm::ivec2& cell, UISelectionItem* item);
    void drawPicture(UIMenu& menu, const Texture& texture, int row, const glm::vec2& cellLower,
                     const glm::vec2& cellUpper);
    void drawDraggedPicture() const;
};
