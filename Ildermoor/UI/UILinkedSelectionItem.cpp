/*
 * Forwards drawing, clicks, selection and tooltips from a slot to an item held by another grid.
 * The link is a pair: a shared handle that yields the grid or null, and a raw item pointer.
 * getLinkedItem joins the two and is the gate for every forwarded call, so a stale pointer never
 * gets past it. Drops change the link: one from another grid sets it, one that ends on no grid
 * clears it, and both mark the owner dirty.
 */
#include "UILinkedSelectionItem.h"

#include "UIElement.h"
#include "UISelection.h"

namespace
{

std::shared_ptr<UISelection* const> linkedSelectionHandle(UISelection* grid)
{
    return grid != nullptr ? grid->getHandle() : nullptr;
}

} // namespace

UILinkedSelectionItem::UILinkedSelectionItem(UIElement* owner) : owner(owner)
{
}

UILinkedSelectionItem::UILinkedSelectionItem(UIElement* owner, UISelection* grid, const glm::ivec2& cell)
    : owner(owner), linkedSelection(linkedSelectionHandle(grid)), linkedItem(grid != nullptr ? grid->getItem(cell) : nullptr)
{
}

UILinkedSelectionItem::UILinkedSelectionItem(UIElement* owner, UISelection* grid, UISelectionItem* item)
    : owner(owner), linkedSelection(linkedSelectionHandle(grid)), linkedItem(item)
{
}

UISelection* UILinkedSelectionItem::getLinkedSelection() const
{
    // Null in two cases: there is no handle, or the handle's own pointer is null because the grid
    // is gone.
    return linkedSelection != nullptr ? *linkedSelection : nullptr;
}

UISelectionItem* UILinkedSelectionItem::getLinkedItem() const
{
    const UISelection* grid = getLinkedSelection();
    // linkedItem may point to an item already deleted, so it must not be dereferenced before
    // contains has found it.
    return grid != nullptr && grid->contains(linkedItem) ? linkedItem : nullptr;
}

UISelectionItem* UILinkedSelectionItem::getItemInLinkedGrid(const glm::ivec2& cell) const
{
    const UISelection* grid = getLinkedSelection();
    return grid != nullptr ? grid->getItem(cell) : nullptr;
}

void UILinkedSelectionItem::markOwnerDirty() const
{
    if (owner != nullptr)
        owner->setDirty(true);
}

void UILinkedSelectionItem::setLinkedItem(UISelection* grid, const glm::ivec2& cell)
{
    linkedSelection = linkedSelectionHandle(grid);
    // For an empty cell only the item becomes null. The grid stays linked, so getItemInLinkedGrid
    // still answers.
    linkedItem = grid != nullptr ? grid->getItem(cell) : nullptr;
    markOwnerDirty();
}

void UILinkedSelectionItem::clearLink()
{
    linkedSelection = nullptr;
    linkedItem = nullptr;
    markOwnerDirty();
}

void UILinkedSelectionItem::renderOverlay()
{
    if (UISelectionItem* item = getLinkedItem())
        item->renderOverlay();
}

void UILinkedSelectionItem::onSelected()
{
    UISelectionItem* item = getLinkedItem();
    if (item == nullptr)
        return;
    // The grid is fetched after this call, not before, so one that goes away during it is seen as
    // null.
    item->onSelected();
    // Chosen through this slot, as if there; the linked grid shows no mark
    // of its own (if the selection left it standing).
    if (UISelection* grid = getLinkedSelection())
        grid->clearSelection();
}

bool UILinkedSelectionItem::onMouseDown(int button)
{
    UISelectionItem* item = getLinkedItem();
    return item != nullptr && item->onMouseDown(button);
}

UISelectionItem* UILinkedSelectionItem::clone() const
{
    auto* copy = new UILinkedSelectionItem(owner);
    // Sharing the handle lets the copy see the grid's end too. Setting the fields directly leaves
    // the owner unmarked.
    copy->linkedSelection = linkedSelection;
    copy->linkedItem = linkedItem;
    return copy;
}

void UILinkedSelectionItem::onItemDropped(UISelection* source, UISelection* target, const glm::ivec2& sourceCell)
{
    // Within one grid, relinking would point the slot at an item of its own grid.
    if (source != target)
        setLinkedItem(source, sourceCell);
}

void UILinkedSelectionItem::onDropped(UISelection*, UISelection* target, const glm::ivec2&)
{
    if (target == nullptr)
        clearLink();
}

Texture* UILinkedSelectionItem::getTexture() const
{
    const UISelectionItem* item = getLinkedItem();
    return item != nullptr ? item->getTexture() : nullptr;
}

const std::vector<UITooltipLine>& UILinkedSelectionItem::getTooltipLines() const
{
    const UISelectionItem* item = getLinkedItem();
    return item != nullptr ? item->getTooltipLines() : tooltipLines;
}
