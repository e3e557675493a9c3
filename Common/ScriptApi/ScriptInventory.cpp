/*
 * Gives scripts a handle on a faction's inventory and the names of the item kinds. The handle
 * stores a context pointer and an index, and each method resolves them anew through
 * changedInventory or readInventory, which refuse a dead handle before other arguments are read.
 * Changes are then passed to the Inventory itself, while items going out are turned into Lua
 * objects by pushInventoryItem. The static registrars near the end attach the functions to the two
 * Lua types, in the order in which they stand.
 */
#include "ScriptInventory.h"

#include "Game/IFaction.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryItemType.h"
#include "Game/InventoryTurret.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Game/TurretTemplate.h"
#include "Scene/IGameContext.h"
#include "ScriptApi/InventoryItemArgument.h"
#include "ScriptApi/ScriptSystemUpgradeTemplate.h"
#include "ScriptApi/ScriptTurretTemplate.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/EnumLookup.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/TruthValue.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/Format.h"

#include <lua.hpp>
#include <map>
#include <memory>

using namespace Scripting;

// Keeps the address of the context but only the index of the faction. The context must therefore
// outlive every use of the handle, whereas the faction may disappear, after which getFaction
// decides what the index means.
ScriptInventory::ScriptInventory(IGameContext& context, const IFaction& faction)
    : context(&context), factionIndex(faction.getIndex())
{
}

// A default-built handle has no context and ends here with null. Callers must not keep the
// pointer, since a later lookup may give another answer.
IFaction* ScriptInventory::getFaction() const
{
    return context != nullptr ? context->getFaction(factionIndex) : nullptr;
}

Inventory* ScriptInventory::getInventory()
{
    IFaction* faction = getFaction();
    return faction != nullptr ? faction->getInventory() : nullptr;
}

const Inventory* ScriptInventory::getInventory() const
{
    // Holding the faction as const selects its const getInventory, so a reading caller cannot
    // change the contents by accident.
    const IFaction* faction = getFaction();
    return faction != nullptr ? faction->getInventory() : nullptr;
}

bool ScriptInventory::valid() const
{
    // Asks for the faction only. A faction without an inventory still counts as valid, which is
    // why changedInventory and readInventory test the inventory pointer themselves.
    return getFaction() != nullptr;
}

namespace
{

// Inventory

ScriptTypeInfo inventoryInfo("Inventory", "Vantrel.ScriptInventory", sizeof(ScriptInventory),
                             {"", guardedConstructor<ScriptInventory>}, {"", collectUserObject<ScriptInventory>});
UserObjectMaker<ScriptInventory> inventoryMaker;

// The inventory of the handle at position 1, in its changing and its reading
// form. The object check has asked for the faction already; a faction that
// offers no inventory is refused the same way.
[[noreturn]] void refuseInventoryHandle(lua_State* state)
{
    throwError(state, ut::format("invalid userobject of type %s at stack position %i", inventoryInfo.name, 1));
}

Inventory& changedInventory(lua_State* state)
{
    // The reference handed back is never null but is meant for the current call alone; the next
    // call has to resolve the handle again.
    Inventory* inventory = checkUserObject<ScriptInventory>(state, 1)->getInventory();
    if (inventory == nullptr)
        refuseInventoryHandle(state);
    return *inventory;
}

const Inventory& readInventory(lua_State* state)
{
    const ScriptInventory& handle = *checkUserObject<ScriptInventory>(state, 1);
    const Inventory* inventory = handle.getInventory();
    if (inventory == nullptr)
        refuseInventoryHandle(state);
    return *inventory;
}

int pushUnsigned(lua_State* state, uint32_t value)
{
    lua_pushinteger(state, lua_Integer(value));
    return 1;
}

// A copy of the item as the bound class of its kind: nil for none, and no
// value at all for a kind that no bound class takes.
int pushInventoryItem(lua_State* state, const std::shared_ptr<IInventoryItem>& item)
{
    // A null pointer means a free position, or an entry without an item, and counts as one pushed
    // value. Callers must use the returned count, because the last line of this function pushes
    // nothing.
    if (!item)
    {
        lua_pushnil(state);
        return 1;
    }
    // The reported kind selects the class and the dynamic_cast confirms it before the object is
    // used. An item whose kind and class disagree falls through to the return of 0, like an
    // unknown kind.
    switch (InventoryItemType(item->getItemType()))
    {
    case InventoryItemType::Turret:
        if (const auto* turret = dynamic_cast<const InventoryTurret*>(item.get()))
            return push(state, *turret);
        break;
    case InventoryItemType::TurretTemplate:
        if (const auto* blueprint = dynamic_cast<const TurretTemplate*>(item.get()))
            return push(state, *blueprint);
        break;
    case InventoryItemType::SystemUpgrade:
        if (const auto* upgrade = dynamic_cast<const SystemUpgradeTemplate*>(item.get()))
            return push(state, *upgrade);
        break;
    }
    return 0;
}

// {[position] = {amount = n, item = copy}} for every occupied position whose
// item the filter keeps. The positions are read without the lock, as size is.
template <typename Keep> int pushInventoryItems(lua_State* state, const Inventory& inventory, Keep keep)
{
    // Entries are collected first so that the table can be created at its final size. The pointers
    // are borrowed from the inventory, so it must not change until the second loop has finished.
    std::map<uint32_t, const Inventory::Item*> listed;
    const auto& positions = inventory.getItems();
    for (uint32_t position = 0; position < positions.size(); ++position)
    {
        const Inventory::Item* entry = positions[position].get();
        // A free position holds a null entry. The filter may still receive a null item from an
        // occupied entry and has to cope with it.
        if (entry != nullptr && keep(entry->item.get()))
            listed.emplace(position, entry);
    }
    // The size hint goes to the hash part because the keys are inventory positions, which start at
    // 0 and may have gaps. With items at 0 and 4 the script gets the keys 0 and 4, so it should
    // walk the table with pairs; ipairs would begin at 1.
    lua_createtable(state, 0, int(listed.size()));
    for (const auto& [position, entry] : listed)
    {
        // The result table now lies below the new entry table. Each setfield pops its value,
        // leaving the entry on top. If no item was pushed, a setfield here would take the entry
        // table itself as the value, hence the test of the count.
        lua_createtable(state, 0, 2);
        lua_pushinteger(state, lua_Integer(entry->amount));
        lua_setfield(state, -2, "amount");
        // A kind without a bound class leaves the field unset, which reads nil.
        if (pushInventoryItem(state, entry->item) == 1)
            lua_setfield(state, -2, "item");
        // Stores the entry under its position and pops it, so the result table is on top again for
        // the next round and for the return.
        lua_rawseti(state, -2, int(position));
    }
    return 1;
}

int inventoryAdd(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    const IInventoryItem& item = *getUserObject<IInventoryItem>(state, 2);
    return pushUnsigned(state, inventory.add(item));
}

int inventoryAddAt(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    // The handle is resolved first, then the arguments are read from the last to the first. Each
    // stands in its own statement to keep that order, and the inventory is touched only when all
    // have been read.
    const uint32_t amount = getUInt(state, 4);
    const uint32_t position = getUInt(state, 3);
    const IInventoryItem& item = *getUserObject<IInventoryItem>(state, 2);
    return pushUnsigned(state, inventory.addAt(item, position, amount));
}

int inventoryRemove(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    inventory.remove(getUInt(state, 2));
    return 0;
}

int inventoryRemoveAll(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    inventory.removeAll(getUInt(state, 2));
    return 0;
}

int inventorySetAmount(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    // Read before the position, so that both arguments have been fetched when setAmount changes
    // anything.
    const uint32_t amount = getUInt(state, 3);
    inventory.setAmount(getUInt(state, 2), amount);
    return 0;
}

int inventoryClear(lua_State* state)
{
    changedInventory(state).clear();
    return 0;
}

int inventorySize(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(readInventory(state).size()));
    return 1;
}

int inventoryEmpty(lua_State* state)
{
    return pushTruth(state, readInventory(state).empty());
}

int inventorySlotEmpty(lua_State* state)
{
    const Inventory& inventory = readInventory(state);
    return pushTruth(state, inventory.slotEmpty(getUInt(state, 2)));
}

int inventoryAmount(lua_State* state)
{
    const Inventory& inventory = readInventory(state);
    return pushUnsigned(state, inventory.amount(getUInt(state, 2)));
}

// find and take lock the inventory themselves; the copy for Lua is made
// after the lock is released.
int inventoryFind(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    const std::shared_ptr<IInventoryItem> item = inventory.find(getUInt(state, 2));
    return pushInventoryItem(state, item);
}

int inventoryTake(lua_State* state)
{
    Inventory& inventory = changedInventory(state);
    // The shared pointer keeps the item alive after its stack has let go of it, until the Lua copy
    // is made.
    const std::shared_ptr<IInventoryItem> item = inventory.take(getUInt(state, 2));
    return pushInventoryItem(state, item);
}

int inventoryGetItems(lua_State* state)
{
    // This filter also keeps an entry whose item is null; it appears with its amount and without
    // an item field.
    return pushInventoryItems(state, changedInventory(state), [](const IInventoryItem*) { return true; });
}

int inventoryGetItemsByType(lua_State* state)
{
    const Inventory& inventory = changedInventory(state);
    const int kind = getInt(state, 2);
    // The null test comes first because an entry without an item has no kind to compare. A number
    // that matches no item gives an empty table, not nil.
    return pushInventoryItems(state, inventory,
                              [kind](const IInventoryItem* item)
                              { return item != nullptr && item->getItemType() == kind; });
}

// Static objects of one file are built from top to bottom, so these lines set the registration
// order. They must stay below inventoryInfo, which they use, and above inventoryEnd, which closes
// the list.
ScriptMethodRegistrar inventoryAddMethod(inventoryInfo, {"add", inventoryAdd});
ScriptMethodRegistrar inventoryAddAtMethod(inventoryInfo, {"addAt", inventoryAddAt});
ScriptMethodRegistrar inventoryRemoveMethod(inventoryInfo, {"remove", inventoryRemove});
ScriptMethodRegistrar inventoryRemoveAllMethod(inventoryInfo, {"removeAll", inventoryRemoveAll});
ScriptMethodRegistrar inventorySetAmountMethod(inventoryInfo, {"setAmount", inventorySetAmount});
ScriptMethodRegistrar inventoryClearMethod(inventoryInfo, {"clear", inventoryClear});
ScriptMethodRegistrar inventorySizeMethod(inventoryInfo, {"size", inventorySize});
ScriptMethodRegistrar inventoryEmptyMethod(inventoryInfo, {"empty", inventoryEmpty});
ScriptMethodRegistrar inventorySlotEmptyMethod(inventoryInfo, {"slotEmpty", inventorySlotEmpty});
ScriptMethodRegistrar inventoryAmountMethod(inventoryInfo, {"amount", inventoryAmount});
ScriptMethodRegistrar inventoryFindMethod(inventoryInfo, {"find", inventoryFind});
ScriptMethodRegistrar inventoryTakeMethod(inventoryInfo, {"take", inventoryTake});
ScriptMethodRegistrar inventoryGetItemsMethod(inventoryInfo, {"getItems", inventoryGetItems});
ScriptMethodRegistrar inventoryGetItemsByTypeMethod(inventoryInfo, {"getItemsByType", inventoryGetItemsByType});
ScriptMethodRegistrar inventoryEnd(inventoryInfo, scriptMethodsEnd);

// InventoryItemType

ScriptTypeInfo inventoryItemTypeInfo("InventoryItemType", "Vantrel.ScriptInventoryItemType", 1);

// Scripts pass these numbers to getItemsByType, which compares them directly with getItemType.
// They must therefore match the native InventoryItemType values; a new kind also needs a case in
// pushInventoryItem.
constexpr EnumKey inventoryItemTypeKeys[] = {{"Turret", 0}, {"TurretTemplate", 1}, {"SystemUpgrade", 2}};

// Lua calls __index for a key the table itself lacks, so reading InventoryItemType.SystemUpgrade
// comes here and yields 2.
int inventoryItemTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, inventoryItemTypeInfo.name, inventoryItemTypeKeys);
}

ScriptMethodRegistrar inventoryItemTypeIndexMethod(inventoryItemTypeInfo, {"__index", inventoryItemTypeIndex});
ScriptMethodRegistrar inventoryItemTypeEnd(inventoryItemTypeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptInventory> inventoryInScripts(ScriptAPILayer::Common, 1);
ScriptAPITypeRegistrar<ScriptInventoryItemType> inventoryItemTypeInScripts(ScriptAPILayer::Common, 2);

} // namespace

// Ties the C++ class to its Lua type description. The object is static, so callers borrow the
// pointer and never delete it.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptInventory>()
{
    return &inventoryInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<ScriptInventoryItemType>()
{
    return &inventoryItemTypeInfo;
}
