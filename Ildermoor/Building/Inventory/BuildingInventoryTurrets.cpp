// The turret list of the building inventory: its entries and their icons.
#include "BuildingInventory.h"

#include "TurretSelectionItem.h"

#include "Game/IInventoryItem.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryItemType.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/SavedZBufferState.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/InventoryItemDisplay.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISelection.h"
#include "Utilities/Color.h"

#include <memory>
#include <string>

namespace
{

// The turret list shows turrets and turret templates only: its icons, its
// borders and its sorter read every entry as a turret.
bool listsAsTurret(const IInventoryItem& item)
{
    const auto type = InventoryItemType(item.getItemType());
    return type == InventoryItemType::Turret || type == InventoryItemType::TurretTemplate;
}

// Null when the session, its player or the player's inventory is missing; callers check for it
// before any lookup.
Inventory* sessionInventory(const Session* session)
{
    ClientPlayer* player = session != nullptr ? session->getPlayer() : nullptr;
    return player != nullptr ? player->getInventory() : nullptr;
}

} // namespace

// Searches by the position each entry stores, not by its cell, because sorting moves entries to
// other cells.
UISelectionItem* BuildingInventory::findTurretEntry(int position) const
{
    for (const auto& [cell, item] : turretList->getCells())
    {
        const auto* turret = dynamic_cast<const TurretSelectionItem*>(item);
        if (turret != nullptr && turret->getIndex() == position)
            return item;
    }
    return nullptr;
}

void BuildingInventory::addItem(int position)
{
    Inventory* inventory = sessionInventory(session);
    // Negative positions are turned away before the cast to unsigned, which would make -1 the
    // position 4294967295.
    if (inventory == nullptr || position < 0)
        return;
    const std::shared_ptr<IInventoryItem> item = inventory->find(uint32_t(position));
    const bool listed = item != nullptr && listsAsTurret(*item);
    UISelectionItem* entry = findTurretEntry(position);
    if (!listed)
    {
        // Emptied, or now holding another kind of item.
        if (entry != nullptr)
        {
            turretList->removeItem(entry);
            // The icon goes with its entry, so a turret that later lands on this position starts
            // with a new texture.
            turretIcons.erase(position);
            dirty = true;
        }
        return;
    }
    // Runs for known entries too, since the amount may have changed. For a new entry it comes
    // before the insertion, so that the icon exists once the entry is listed.
    renderTurretIcon(position, int(inventory->amount(uint32_t(position))));
    if (entry == nullptr)
    {
        turretList->insertItem(new TurretSelectionItem(session, this, position), UISelection::noCell);
        dirty = true;
    }
}

void BuildingInventory::renderTurretIcon(int position, int amount)
{
    Inventory* inventory = sessionInventory(session);
    const std::shared_ptr<IInventoryItem> item =
        inventory != nullptr && position >= 0 ? inventory->find(uint32_t(position)) : nullptr;
    if (item == nullptr || !listsAsTurret(*item))
        return;
    // A reference into the map: the first call for a position creates the texture, and later calls
    // draw into the same one. Pointers handed out by getTurretIcon therefore stay valid until
    // addItem erases the icon.
    std::shared_ptr<Texture>& icon = turretIcons[position];
    if (icon == nullptr)
        icon = std::make_shared<Texture>(iconSize, iconSize, GL_RGBA);
    // Draws the item's picture first; the count goes on top of it, so the order matters.
    renderInventoryItemIcon(*item, *icon);

    Rendering& rendering = requireRendering("BuildingInventory::renderTurretIcon");
    {
        // The turret left depth on: the count is written over it, not into it.
        const SavedZBufferState depth(rendering);
        rendering.disableZBuffer();
        // Pairs with the pop below. Without it, whatever is drawn next would land in the icon
        // instead of the previous target.
        rendering.pushRenderTarget();
        rendering.setRenderTarget(icon.get());
        const TextRenderer text("Xolonium", 18, false, false);
        text.renderOutlined(std::to_string(amount), glm::vec2(5.0f, 0.0f),
                            glm::vec2(float(iconSize), float(iconSize) - 5.0f),
                            TextAlignment::Bottom | TextAlignment::Left, Color(255, 255, 255), 0);
        rendering.popRenderTarget();
    }
    // Only after the last drawing and once the icon is no longer the render target; the texture
    // keeps its picture.
    icon->discardFrameBuffer();
}

void BuildingInventory::setBorderMode(int mode)
{
    // Stored and marked dirty before the inventory is looked up, so the mode is kept even without
    // a player.
    borderMode = mode;
    dirty = true;
    Inventory* inventory = sessionInventory(session);
    if (inventory == nullptr)
        return;
    const uint32_t positions = inventory->size();
    for (uint32_t position = 0; position < positions; ++position)
    {
        const std::shared_ptr<IInventoryItem> item = inventory->find(position);
        if (item != nullptr && InventoryItemType(item->getItemType()) == InventoryItemType::Turret)
            renderTurretIcon(int(position), int(inventory->amount(position)));
    }
}
