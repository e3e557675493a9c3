/*
 * Keeps items in a map from cell to pointer and derives hit testing, scrolling, selection,
 * dragging and drawing from that map. Input runs in a chain: mouse motion stores the hovered cell,
 * a press acts on that stored cell and may mark it for dragging, update decides whether the drag
 * shows, and the release queues a drop event that some grid later receives in onDragAndDrop.
 * Hover, selection and drag are held as positions, so the item is looked up again at each use and
 * may be null by then. Deleting an item leaves its key behind as an empty cell; only clear and
 * setItems take keys away. Methods that change what is shown set dirty.
 */
#include "UISelection.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/UI/Input/DragAndDropEvent.h"
#include "Ildermoor/UI/Input/Input.h"
#include "UIEnvironment.h"
#include "UIMenu.h"
#include "UIPalette.h"
#include "UISelectionSorter.h"
#include "Utilities/Rect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <vector>

// The width is shared between the columns and one gap more than there are columns, since a gap
// also lies at either edge: 225 pixels with 4 columns give (225 - 25) / 4 = 50 per cell.
UISelection::UISelection(const glm::vec2& lower, const glm::vec2& upper, int columns)
    : UIElement(lower, upper), columns(columns), handle(std::make_shared<UISelection*>(this))
{
    // Without a column the cell size and the row count are undefined and
    // the searches for a free cell would never end.
    if (columns < 1)
        throw std::invalid_argument("columns must be at least 1");
    // The literal 5, not the spacing: setSpacing computes it anew.
    cellSize = ((upper.x - lower.x) - 5.0f * float(columns + 1)) / float(columns);
}

UISelection::~UISelection()
{
    // A drop event still queued must not reach this grid any more.
    *handle = nullptr;
    for (auto& [cell, item] : cells)
        delete item;
}

// The cells shrink as the gaps grow: 225 pixels, 4 columns and a spacing of 10 give (225 - 50) / 4
// = 43.75. Gaps wider than the grid make the cell size negative, which getVisibleRows and cellAt
// test for before they divide.
void UISelection::setSpacing(float value)
{
    spacing = value;
    cellSize = ((upper.x - lower.x) - spacing * float(columns + 1)) / float(columns);
    dirty = true;
}

void UISelection::setBackgroundHidden(bool value)
{
    if (backgroundHidden == value)
        return;
    backgroundHidden = value;
    dirty = true;
}

void UISelection::setSorter(UISelectionSorter* value)
{
    sorter = value;
    if (sorter == nullptr)
        return;
    // The sorter learns its grid before its first run. Passing null leaves the present arrangement
    // alone and only ends the sorting on later insertions.
    sorter->selection = this;
    sorter->sort();
}

UISelectionItem* UISelection::getItem(const glm::ivec2& cell) const
{
    const auto found = cells.find(cell);
    return found != cells.end() ? found->second : nullptr;
}

// The map is keyed by cell, so finding an item is a linear search. Null needs the extra test
// because empty cells hold null too and would match; it ends in the exception like an unknown
// item.
glm::ivec2 UISelection::getPosition(const UISelectionItem* item) const
{
    for (const auto& [cell, held] : cells)
        if (held == item && item != nullptr)
            return cell;
    throw std::runtime_error("item is not part of the selection");
}

bool UISelection::contains(const UISelectionItem* item) const
{
    if (item == nullptr)
        return false;
    for (const auto& [cell, held] : cells)
        if (held == item)
            return true;
    return false;
}

// Adding columns - 1 rounds the division up: 9 keys in 4 columns give 12 / 4 = 3 rows. It counts
// keys and ignores where they lie, so gaps between rows do not add to it.
int UISelection::getRowCount() const
{
    return (int(cells.size()) + columns - 1) / columns;
}

int UISelection::getVisibleRows() const
{
    // A grid too narrow for its columns has no cell to show.
    if (!(cellSize > 0.0f))
        return 0;
    // A height of 300 with cells of 50 and a spacing of 5 gives 5.45, so 5 rows. The cap of 1.0e9
    // keeps the conversion to int within range when the pitch is tiny.
    const float rows = (upper.y - lower.y) / (cellSize + spacing);
    return rows > 0.0f ? int(std::min(rows, 1.0e9f)) : 0;
}

// The offset may be fractional while the grid glides: with spacing 5, cell size 50 and offset 0.5,
// row 2 starts 5 + 1.5 * 55 = 87.5 pixels below the grid's top.
float UISelection::rowTop(int row) const
{
    return lower.y + spacing + (float(row) - scrollOffset) * (spacing + cellSize);
}

int UISelection::getCellRect(int column, int row, glm::vec2& cellLower, glm::vec2& cellUpper) const
{
    cellLower = glm::vec2(lower.x + spacing + float(column) * (spacing + cellSize), rowTop(row));
    cellUpper = cellLower + glm::vec2(cellSize);
    int state = Whole;
    if (cellUpper.y > upper.y - spacing)
    {
        cellUpper.y = upper.y - spacing;
        state = CutAtBottom;
    }
    // The later test wins, so a cell cut at both ends reports CutAtTop. With the grid's top at 0,
    // spacing 5, cell size 50 and offset 0.5, row 0 spans -22.5 to 27.5 and is cut to 5 to 27.5.
    if (cellLower.y < lower.y + spacing)
    {
        cellLower.y = lower.y + spacing;
        state = CutAtTop;
    }
    // A row scrolled out entirely ends with its top at or beyond its bottom. The rectangle is
    // still handed out in that state, and cellHolds relies on it: no position lies strictly
    // between such edges, so it needs no look at the state.
    if (cellLower.y >= cellUpper.y)
        state = Invisible;
    return state;
}

bool UISelection::cellHolds(const glm::ivec2& cell, const glm::vec2& position) const
{
    glm::vec2 cellLower;
    glm::vec2 cellUpper;
    getCellRect(cell.x, cell.y, cellLower, cellUpper);
    return cellLower.x < position.x && position.x < cellUpper.x && cellLower.y < position.y &&
           position.y < cellUpper.y;
}

glm::ivec2 UISelection::cellAt(const glm::vec2& position) const
{
    // Cells of a positive size lie on a raster of pitch s + k without
    // overlapping, so only the cells around the raster place of the
    // position can hold it: those are tried in key order, which finds what
    // a scan of every key would. It runs on every mouse motion over lists
    // of hundreds of cells.
    if (!(cellSize > 0.0f))
        return noCell;
    // This inverts the cell geometry. With the grid at (0, 0), spacing 5, cell size 50 and offset
    // 0.5, position (70, 130) gives column floor(65 / 55) = 1 and row floor(125 / 55 + 0.5) = 2,
    // whose cell spans 60 to 110 and 87.5 to 137.5.
    const float pitch = spacing + cellSize;
    const float column = std::floor((position.x - lower.x - spacing) / pitch);
    const float row = std::floor((position.y - lower.y - spacing) / pitch + scrollOffset);
    // The range is tested on the floats, before the conversion to int could overflow, and the
    // negated form sends a NaN to the scan as well. A negative spacing makes cells overlap, so the
    // neighbours alone might miss the first match.
    if (spacing < 0.0f || !(row > -2.0f && row < float(maxRasterRow)))
        return scanCellAt(position);
    // Keys have columns from 0 to columns - 1, so a place more than one column outside has no
    // neighbour worth trying.
    if (!(column > -2.0f && column < float(columns + 1)))
        return noCell;
    const glm::ivec2 centre{int(column), int(row)};
    // One cell of margin on each side absorbs rounding in the division. Columns run in the outer
    // loop because the map orders its keys by column first.
    for (int c = centre.x - 1; c <= centre.x + 1; ++c)
        for (int r = centre.y - 1; r <= centre.y + 1; ++r)
        {
            const glm::ivec2 cell(c, r);
            if (cells.count(cell) != 0 && cellHolds(cell, position))
                return cell;
        }
    return noCell;
}

glm::ivec2 UISelection::scanCellAt(const glm::vec2& position) const
{
    for (const auto& entry : cells)
        if (cellHolds(entry.first, position))
            return entry.first;
    return noCell;
}

// Rows have no upper limit, as the grid grows downward. noCell would be refused here, so callers
// replace it with a real position first.
void UISelection::checkPosition(const glm::ivec2& cell) const
{
    if (cell.x < 0 || cell.y < 0 || cell.x >= columns)
        throw std::invalid_argument("position invalid");
}

// Ends because the map is finite and there is at least one column. With 3 columns, an item at (0,
// 0) and an empty cell at (1, 0), this returns (1, 0), while firstCellWithoutKey returns (2, 0).
glm::ivec2 UISelection::firstFreeCell() const
{
    for (int row = 0;; ++row)
        for (int column = 0; column < columns; ++column)
            if (getItem(glm::ivec2(column, row)) == nullptr)
                return glm::ivec2(column, row);
}

glm::ivec2 UISelection::firstCellWithoutKey() const
{
    for (int row = 0;; ++row)
        for (int column = 0; column < columns; ++column)
            if (cells.count(glm::ivec2(column, row)) == 0)
                return glm::ivec2(column, row);
}

// Runs after insertions but not from setItems, so a sorter can hand its arrangement to setItems
// without starting itself again.
void UISelection::runSorter()
{
    if (sorter != nullptr)
        sorter->sort();
}

void UISelection::insertItem(UISelectionItem* item, const glm::ivec2& cell)
{
    if (item == nullptr)
        throw std::invalid_argument("item is null");
    glm::ivec2 target = cell;
    if (target == noCell)
        target = firstFreeCell();
    checkPosition(target);
    if (getItem(target) != nullptr)
        throw std::invalid_argument("insertion position occupied");

    // The back pointer and the map entry are both in place before onInserted runs, so the hook can
    // already find its grid and its cell.
    item->selection = this;
    cells[target] = item;
    item->onInserted();
    dirty = true;
    // Sorting comes last and may move the new item, so callers must not assume it is still at the
    // cell they asked for.
    runSorter();
}

void UISelection::addCopy(const UISelectionItem& item)
{
    UISelectionItem* copy = item.clone();
    try
    {
        insertItem(copy, noCell);
    }
    catch (...)
    {
        delete copy;
        throw;
    }
}

void UISelection::addEmptyCell(const glm::ivec2& cell)
{
    glm::ivec2 target = cell;
    if (target == noCell)
        target = firstCellWithoutKey();
    checkPosition(target);
    if (cells.count(target) != 0)
        throw std::invalid_argument("insertion position occupied");
    cells[target] = nullptr;
    dirty = true;
    runSorter();
}

// The key stays and turns into an empty cell, so no other item shifts and the row count holds. An
// item this grid does not hold is ignored and not deleted.
void UISelection::removeItem(UISelectionItem* item)
{
    if (item == nullptr)
        return;
    for (auto& [cell, held] : cells)
        if (held == item)
        {
            delete held;
            held = nullptr;
            dirty = true;
            return;
        }
}

void UISelection::deleteItemAt(const glm::ivec2& cell)
{
    const auto found = cells.find(cell);
    if (found == cells.end())
        return;
    delete found->second;
    found->second = nullptr;
    dirty = true;
}

void UISelection::clear()
{
    for (auto& [cell, item] : cells)
        delete item;
    cells.clear();
    dirty = true;
}

void UISelection::setItems(const Cells& arrangement)
{
    for (const auto& [cell, item] : arrangement)
        if (cell.x < 0 || cell.x >= columns || cell.y < 0)
            throw std::invalid_argument("keys invalid");

    // The same items, compared as sorted lists: none may be lost (it would
    // leak) or doubled (it would be deleted twice). Empty cells may come and
    // go: a sorter fills the rest of a row it leaves partly used.
    auto valuesOf = [](const Cells& map) {
        std::vector<UISelectionItem*> values;
        values.reserve(map.size());
        for (const auto& [cell, item] : map)
            if (item != nullptr)
                values.push_back(item);
        std::sort(values.begin(), values.end());
        return values;
    };
    // Items A, B and an empty cell match B, A without one, while A, A against A, B is refused.
    if (valuesOf(arrangement) != valuesOf(cells))
        throw std::invalid_argument("values invalid");

    if (&arrangement != &cells)
        cells = arrangement;
    dirty = true;
}

void UISelection::scroll(int rows)
{
    // With 9 rows of which 5 are visible the target stops at 4; a grid that fits stays at 0. This
    // is also what pulls the target back after cells have gone, and mouse motion over the grid
    // calls it even without a wheel step.
    const int last = std::max(0, getRowCount() - getVisibleRows());
    scrollTarget = std::clamp(scrollTarget + rows, 0, last);
}

void UISelection::select(const glm::ivec2& cell)
{
    if (selectable)
        selectCell(cell);
}

void UISelection::deselectItemAt(const glm::ivec2& cell)
{
    UISelectionItem* item = getItem(cell);
    if (item == nullptr)
        return;
    item->onDeselected();
    if (deselectedCallback)
        deselectedCallback(this, item);
}

// The old item is deselected while selectedCell still names its cell. Selecting the same cell
// again skips that part but repeats onSelected and the callback. An empty cell can be selected
// too, so the callback must accept a null item.
void UISelection::selectCell(const glm::ivec2& cell)
{
    if (cell != selectedCell)
    {
        dirty = true;
        deselectItemAt(selectedCell);
        selectedCell = cell;
    }
    UISelectionItem* item = getItem(cell);
    if (item != nullptr)
        item->onSelected();
    if (selectedCallback)
        selectedCallback(this, item);
}

void UISelection::setSelectedCell(const glm::ivec2& cell)
{
    if (!selectable || cell == selectedCell)
        return;
    dirty = true;
    deselectItemAt(selectedCell);
    selectedCell = cell;
}

// Unlike setSelectedCell, this drops the mark without telling the item or the deselected callback.
void UISelection::clearSelection()
{
    if (selectedCell == noCell)
        return;
    selectedCell = noCell;
    dirty = true;
}

// The hovered flag sits on the items, so it is taken from the old one before the new one gets it.
// Leaving for a gap or the outside passes noCell, which clears the flag and plays no sound.
void UISelection::hoverCell(const glm::ivec2& cell)
{
    if (cell == hoveredCell)
        return;
    if (UISelectionItem* old = getItem(hoveredCell))
        old->hovered = false;
    hoveredCell = cell;
    if (UISelectionItem* now = getItem(hoveredCell))
        now->hovered = true;
    dirty = true;
    if (hoveredCell != noCell)
        UIEnvironment::get().playSound("interface/mouseover", 0.25f);
}

// Handles the wheel as well as motion. The wheel value is truncated, so 2.7 scrolls two rows up
// and 0.4 scrolls none, though both count as handled over the grid. Plain motion returns false.
bool UISelection::onMouseMove()
{
    const bool over = isMouseOver();
    glm::ivec2 cell = noCell;
    if (over)
    {
        // A wheel step away from the user scrolls one row up.
        scroll(int(std::trunc(-mouseWheel)));
        cell = cellAt(mousePosition);
    }
    hoverCell(cell);
    return over && mouseWheel != 0.0f;
}

// Acts on the cell stored by the last mouse motion and does not search again. A press in a gap is
// still taken. Buttons other than 1 reach only the item's hook and neither select nor drag.
bool UISelection::onMouseDown(int button)
{
    if (!isMouseOver() || hidden)
        return false;
    if (hoveredCell == noCell)
        return true;
    if (button != 1)
    {
        if (UISelectionItem* item = getItem(hoveredCell))
            item->onMouseDown(button);
        return true;
    }
    if (selectable)
    {
        selectCell(hoveredCell);
        UIEnvironment::get().playSound("interface/select", 0.7f);
    }
    if (draggable)
    {
        dragCell = hoveredCell;
        dragStart = mousePosition;
    }
    return true;
}

// The event carries the cell and not the item, because it is delivered later and the item may have
// gone by then. The drag state is reset even when there is no input device to take the event.
void UISelection::onMouseUp(int button)
{
    if (button != 1 || dragCell == noCell)
        return;
    // A plain click sends a drop too: it comes back to this grid.
    if (Input* input = Input::getInstance())
        input->pushEvent(std::make_shared<DragAndDropEvent>(this, dragCell.x, dragCell.y, mousePosition.x,
                                                            mousePosition.y));
    dragCell = noCell;
    dragging = false;
}

bool UISelection::onKeyDown(int key)
{
    UISelectionItem* item = getItem(selectedCell);
    if (key != deleteKey || item == nullptr || !item->deletable)
        return false;
    // The item is only flagged here; updateItems deletes it on the next update, so it outlives the
    // handling of the key.
    item->removeRequested = true;
    return true;
}

bool UISelection::onDragAndDrop(DragAndDropEvent& event)
{
    const glm::vec2 position(event.x, event.y);
    if (!getRect().containsStrictly(position) || !acceptsDrops)
        return false;
    UISelection* source = event.getSource();
    // The grid the item came from is gone: there is nothing left to drop.
    if (source == nullptr)
        return false;

    const glm::ivec2 target = cellAt(position);
    const glm::ivec2 sourceCell(event.sourceCellX, event.sourceCellY);
    if (source == this && rearrangeable)
    {
        // The noCell tests matter because swapCells would create a key at (-1, -1). A plain click
        // arrives with target equal to source and changes nothing, and a drop into a gap is taken
        // without effect.
        if (target != noCell && sourceCell != noCell && target != sourceCell)
            swapCells(sourceCell, target);
        return true;
    }

    // The target's item hears of the drop first, then the dragged one, which gets noCell as target
    // when the drop hit a gap. After a plain click on a grid that accepts drops but is not
    // rearrangeable, both are the same item.
    UISelectionItem* targetItem = getItem(target);
    UISelectionItem* draggedItem = source->getItem(sourceCell);
    if (targetItem != nullptr)
    {
        targetItem->onItemDropped(source, this, sourceCell);
        dirty = true;
    }
    if (draggedItem != nullptr)
        draggedItem->onDropped(source, this, target);
    return true;
}

void UISelection::swapCells(const glm::ivec2& a, const glm::ivec2& b)
{
    // Swapping with an empty cell simply moves the item, as only the pointers trade places.
    // Indexing creates a missing key with null.
    std::swap(cells[a], cells[b]);
    dirty = true;
    // The selection mark follows its item.
    if (selectedCell == a)
        selectedCell = b;
    else if (selectedCell == b)
        selectedCell = a;
}

void UISelection::returnDraggedItem(const DragAndDropEvent& event)
{
    UISelectionItem* item = getItem(glm::ivec2(event.sourceCellX, event.sourceCellY));
    if (item == nullptr)
        return;
    item->onDropped(this, nullptr, noCell);
    dirty = true;
}

void UISelection::updateScroll()
{
    // The gap shrinks by a fifth per call, so a scroll of one row covers 0.2, then 0.36, then
    // 0.488. Once a step is 0.0001 or less, the movement no longer marks the grid dirty.
    const float step = (float(scrollTarget) - scrollOffset) * 0.2f;
    scrollOffset += step;
    if (std::abs(step) > 0.0001f)
        dirty = true;
}

void UISelection::updateItems()
{
    for (auto& [cell, item] : cells)
    {
        if (item == nullptr)
            continue;
        item->update();
        // The flag is read after the item's own update, so a request made during it is served at
        // once. Only the pointer is cleared, which keeps the map iteration valid.
        if (item->removeRequested)
        {
            delete item;
            item = nullptr;
            dirty = true;
        }
    }
}

void UISelection::update()
{
    UIElement::update();
    updateScroll();
    updateItems();
    // Judged anew on each update, so bringing the mouse back near the press hides the picture
    // again. The distance must exceed the threshold: a move of 3 by 4 pixels is exactly 5 and does
    // not yet show at the default.
    if (dragCell != noCell)
        dragging = glm::distance(dragStart, mousePosition) > dragThreshold;
}

void UISelection::onShow()
{
}

glm::vec2 UISelection::getPreferredSize(const Rect& cell) const
{
    return cell.upper - cell.lower;
}

void UISelection::render(UIMenu& menu)
{
    if (hidden)
        return;
    if (!backgroundHidden)
    {
        menu.fillRect(lower, upper, ui::panelColor(), layer);
        menu.fillRect(lower, upper, ui::windowGradientColors(), layer);
        menu.drawFrame(lower, upper, ui::borderColor(), layer);
    }
    for (const auto& [cell, item] : cells)
        drawCell(menu, cell, item);
}

void UISelection::drawCell(UIMenu& menu, const glm::ivec2& cell, UISelectionItem* item)
{
    glm::vec2 cellLower;
    glm::vec2 cellUpper;
    if (getCellRect(cell.x, cell.y, cellLower, cellUpper) == Invisible)
        return;
    menu.fillRect(cellLower, cellUpper, ui::panelColor(), layer);
    const bool selected = cell == selectedCell;
    // Selection wins over hover, so a selected cell under the mouse keeps the selected fill.
    if (selected)
        menu.fillRect(cellLower, cellUpper, ui::buttonPressedColor(), layer);
    else if (cell == hoveredCell)
        menu.fillRect(cellLower, cellUpper, ui::buttonHoverColor(), layer);

    if (item != nullptr)
    {
        if (const Texture* texture = item->getTexture())
            drawPicture(menu, *texture, cell.y, cellLower, cellUpper);
        item->render(menu, cellLower, cellUpper);
        const Color color = item->getColor();
        // A colour equal to Color(0u) stands for no frame. The frame comes after the picture and
        // the item's own drawing so that it lies over both.
        if (color != Color(0u))
        {
            const Color white(255, 255, 255);
            menu.drawGradientBorder(cellLower, cellUpper, 2, color + (white - color) * 0.75f, color * 0.9f,
                                    color * 0.9f, color * 0.7f, layer);
        }
    }
    if (selected)
        menu.drawFrame(cellLower - glm::vec2(1.0f), cellUpper + glm::vec2(1.0f), Color(255, 255, 255), layer);
}

void UISelection::drawPicture(UIMenu& menu, const Texture& texture, int row, const glm::vec2& cellLower,
                              const glm::vec2& cellUpper)
{
    // A cut cell shows the matching part of its picture: v follows the
    // uncut cell. Item pictures are rendered into, their first row at the
    // bottom, so v runs from 1 at the uncut top to 0 at the uncut bottom.
    const float top = rowTop(row);
    // With cell size 50 and an uncut top at -22.5, a cell cut to 5 to 27.5 gets v = 1 - 27.5 / 50
    // = 0.45 at its top and 0 at its bottom, so the lower 45 percent of the picture shows at its
    // usual scale.
    auto vAt = [&](float y) { return 1.0f - (y - top) / cellSize; };
    const std::vector<Vertex2D> quad = QuadRenderer::makeRect(cellLower, cellUpper, glm::vec2(0.0f, vAt(cellLower.y)),
                                                              glm::vec2(1.0f, vAt(cellUpper.y)),
                                                              Color(255, 255, 255), layer);
    menu.addPictureVertices(quad, &texture, layer);
}

void UISelection::renderOverlay()
{
    if (hidden)
        return;
    for (const auto& [cell, item] : cells)
        if (item != nullptr)
            item->renderOverlay();
    // The dragged picture replaces the tooltip, so the two do not appear together.
    if (dragging)
        drawDraggedPicture();
    else if (UISelectionItem* item = getItem(hoveredCell))
        item->renderTooltip(int(mousePosition.x), int(mousePosition.y));
}

void UISelection::drawDraggedPicture() const
{
    // Looked up on each draw, so dragging an empty cell, or an item deleted meanwhile, draws
    // nothing.
    const UISelectionItem* item = getItem(dragCell);
    const Texture* texture = item != nullptr ? item->getTexture() : nullptr;
    if (texture == nullptr)
        return;
    if (Rendering* rendering = Rendering::getInstance())
        rendering->setBlendMode(Rendering::BlendMode::Alpha);
    const glm::vec2 half(cellSize / 2.0f);
    QuadRenderer::renderRenderedTexture(mousePosition - half, mousePosition + half, Color(255, 255, 255), texture,
                                        layer);
}
