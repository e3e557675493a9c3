// An item that stands for an item of another grid without owning it: a slot
// of a quick bar pointing into the inventory. It shows the linked item's
// picture and tooltip and forwards selecting, clicking and the overlay to it.
//
// The linked item is looked up in the linked grid at every use (found: some
// cell of that grid holds exactly that item); an item removed from there, or
// a linked grid that is gone, is not found, and every forwarded operation
// then falls back to the base behaviour. The pointers stay until relinked
// or cleared.
//
// Linking by drag and drop, for a grid B of linked items pointing into a
// grid A (B accepts drops): an item of A dropped on a linked item of B links
// it (onItemDropped); a linked item dropped where no grid takes it clears
// its link (onDropped); a drop within B changes nothing.
//
// Threads: the main thread only.
#pragma once

#include "UISelectionItem.h"

#include <memory>

class UIElement;

class UILinkedSelectionItem : public UISelectionItem
{
public:
    // No link.
    explicit UILinkedSelectionItem(UIElement* owner);
    // Linked to the grid's item at the cell; no item when the grid is null
    // or the cell holds none.
    UILinkedSelectionItem(UIElement* owner, UISelection* grid, const glm::ivec2& cell);
    // Both as given.
    UILinkedSelectionItem(UIElement* owner, UISelection* grid, UISelectionItem* item);

    // The linked item when found, else null.
    UISelectionItem* getLinkedItem() const;
    // The linked grid's item at the cell; null without grid or item there.
    UISelectionItem* getItemInLinkedGrid(const glm::ivec2& cell) const;
    // The linked grid while it lives, else null.
    UISelection* getLinkedSelection() const;
    UIElement* getOwner() const { return owner; }

    // Links to the grid's item at the cell (null when the grid is null or
    // the cell holds none); the owner is marked dirty.
    virtual void setLinkedItem(UISelection* grid, const glm::ivec2& cell);
    virtual void clearLink();

    void renderOverlay() override;
    // The linked item's onSelected, then the linked grid's selection mark
    // is cleared quietly.
    void onSelected() override;
    bool onMouseDown(int button) override;
    // The same owner and link, no tooltip lines, all flags false.
    UISelectionItem* clone() const override;
    // From another grid: links to the dropped item's cell there.
    void onItemDropped(UISelection* source, UISelection* target, const glm::ivec2& sourceCell) override;
    // Nobody took it: the link is cleared.
    void onDropped(UISelection* source, UISelection* target, const glm::ivec2& targetCell) override;
    Texture* getTexture() const override;
    // The linked item's lines when found, else the item's own.
    const std::vector<UITooltipLine>& getTooltipLines() const override;

private:
    // The element redrawn when the link changes (the grid holding this item); not owned.
    UIElement* owner;
    // The linked grid's handle, so a grid deleted first is seen as gone.
    std::shared_ptr<UISelection* const> linkedSelection;
    UISelectionItem* linkedItem = nullptr;

    void markOwnerDirty() const;
};
