// Inventories in scripts: the Lua type Inventory, a handle on the inventory
// of one faction or player, and the enum table InventoryItemType.
//
// A handle holds the game context and a faction index, never the faction or
// its inventory: every call looks the faction up again, so a script sees the
// current contents and its changes reach the real inventory. Items cross by
// copy: an item read is a new TurretTemplate, InventoryTurret or
// SystemUpgradeTemplate object, an item given is cloned into the inventory.
//
// Lua name "Inventory", metatable "Vantrel.ScriptInventory"; game scripts
// have it. No properties: any other key reads nil, assigning one fails.
//   Inventory(), Inventory:new()   a handle on no inventory, arguments ignored;
//                                  every method on it fails as on a handle
//                                  whose faction is gone
// Methods, in registration order (positions and amounts "unsigned int": a
// value that is no number reads 0, a negative one its unsigned 32-bit value):
//   inv:add(item)                  the position the item went to
//   inv:addAt(item, position, amount)   the position; read from 4 down to 2
//   inv:remove(position)           one item of the stack
//   inv:removeAll(position)        the whole stack
//   inv:setAmount(position, amount)     read from 3 down to 2
//   inv:clear()                    frees every position
//   inv:size()                     the positions, free ones included
//   inv:empty(), inv:slotEmpty(position)   1 or 0
//   inv:amount(position)           the stack size, 0 for a free position
//   inv:find(position)             a copy of the item, nil for a free one or
//                                  one past the end
//   inv:take(position)             as find, and one item leaves the stack
//   inv:getItems()                 {[position] = {amount = n, item = copy}}
//                                  for every occupied position
//   inv:getItemsByType(kind)       ("int") the same, only items of that kind
// An item argument is any of the three item types; anything else fails
// "invalid type '<type>' at stack position 2, expected 'IInventoryItem'".
// A handle whose faction the context does not find fails every method with
// "invalid userobject of type Inventory at stack position 1", before any
// argument is read. The inventory's own refusals (a full inventory, a
// position out of range, an item that does not stack) fail the script call
// with their texts and change nothing.
//
// Enum table "InventoryItemType", metatable "Vantrel.ScriptInventoryItemType":
//   Turret 0, TurretTemplate 1, SystemUpgrade 2.
//
// Threads: the thread of the calling script, which must be the one that owns
// the game context; find and take hold the inventory's lock while they read
// and remove.
#pragma once

#include "Scripting/UserObject.h"

#include <cstdint>

class IFaction;
class IGameContext;
class Inventory;
class ScriptTypeInfo;

class ScriptInventory : public UserObject
{
public:
    ScriptInventory() = default;
    // The faction's inventory as the context finds it by the faction's index.
    ScriptInventory(IGameContext& context, const IFaction& faction);

    // The faction of the index, null without a context or when the context
    // no longer knows it.
    IFaction* getFaction() const;
    // Its inventory, null where getFaction is.
    Inventory* getInventory();
    const Inventory* getInventory() const;

    bool valid() const override;

private:
    IGameContext* context = nullptr;
    int32_t factionIndex = 0;
};

// The enum table InventoryItemType, which has no objects.
struct ScriptInventoryItemType;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptInventory>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptInventoryItemType>();
