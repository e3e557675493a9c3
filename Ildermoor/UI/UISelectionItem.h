// What stands in a cell of a selection grid (UISelection): its picture, its
// tooltip, an optional colour frame, and the hooks that give selecting,
// clicking and dropping their meaning. An item is no element and gets no
// input itself: the grid that owns it calls it.
//
// The base does nothing in its hooks, has no picture and no colour frame,
// and shows its own tooltip lines. Items of blocks, turrets, templates,
// ships, shapes and colours derive from it in the windows that use them.
//
// Lifetime: made by a window, owned from insertItem on by the grid, which
// deletes it (removal, Delete key, clear, the grid's end). clone makes the
// copy that addCopy inserts. Threads: the main thread only.
#pragma once

#include "UITooltipLine.h"
#include "Utilities/Color.h"

#include <glm/vec2.hpp>
#include <vector>

class Texture;
class UIMenu;
class UISelection;

class UISelectionItem
{
public:
    UISelectionItem() = default;
    UISelectionItem(const UISelectionItem&) = delete;
    UISelectionItem& operator=(const UISelectionItem&) = delete;
    virtual ~UISelectionItem();

    // Every frame, from the grid's update.
    virtual void update();
    // Every frame, from the grid's overlay pass.
    virtual void renderOverlay();
    // The hovered item while nothing is dragged, at the mouse (window pixels):
    // a tooltip box of getTooltipLines below the mouse; nothing without lines.
    virtual void renderTooltip(int x, int y);
    // While the grid rebuilds its drawing, after the cell's picture; the
    // cell's clipped rectangle.
    virtual void render(UIMenu& menu, const glm::vec2& lower, const glm::vec2& upper);
    // At the end of insertItem.
    virtual void onInserted();
    // The item's cell was selected (also once more while selected).
    virtual void onSelected();
    virtual void onDeselected();
    // A button other than the left one went down on the cell; the grid
    // ignores the result.
    virtual bool onMouseDown(int button);
    // A new item like this one, owned by the caller.
    virtual UISelectionItem* clone() const = 0;
    // An item was dropped on this item's cell, which lies in target.
    virtual void onItemDropped(UISelection* source, UISelection* target, const glm::ivec2& sourceCell);
    // This item was dragged out of source and let go: on targetCell of
    // target, or, when nobody took it, target null and the cell (-1, -1).
    virtual void onDropped(UISelection* source, UISelection* target, const glm::ivec2& targetCell);
    // The cell's picture, drawn as a texture rendered into (its first row is
    // the picture's bottom); null for none.
    virtual Texture* getTexture() const;
    virtual const std::vector<UITooltipLine>& getTooltipLines() const;
    // A frame around the cell in this colour; the colour 0 (all four bytes
    // 0) for none.
    virtual Color getColor() const;

    // The grid the item was last inserted into; null before.
    UISelection* selection = nullptr;
    std::vector<UITooltipLine> tooltipLines;
    // Kept by the grid: the mouse is over the item's cell.
    bool hovered = false;
    // Set by the grid on the Delete key; the grid deletes the item at its next update.
    bool removeRequested = false;
    // Set by the item's maker: the Delete key may remove the item.
    bool deletable = false;
};
