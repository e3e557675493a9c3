/*
 * Copies one block of a plan into a value that a script owns, and binds that value to Lua.
 * pushSnapshot wraps an item in a new ScriptBlockPlanItem; from then on scripts read and write the
 * copy through two switches over the hash of the property name. The static objects at the end
 * attach these functions to blockPlanItemInfo, so it has to be defined above them.
 */
#include "ScriptBlockPlanItem.h"

#include "Plans/BlockPlanItem.h"
#include "ScriptApi/ScriptBox.h"
#include "ScriptApi/ScriptColor.h"
#include "ScriptApi/ScriptMaterial.h"
#include "ScriptApi/ScriptMatrix.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

// Parent and children are kept as indices instead of pointers, so the snapshot stays readable
// after the plan has changed or is gone. The indices are not updated and may by then name another
// block or none.
ScriptBlockPlanItem::ScriptBlockPlanItem(const BlockPlanItem& item)
    : index(item.index), box(item.block.box), color(item.block.color), material(item.block.material),
      orientation(item.block.getOrientation()), blockIndex(item.block.blockIndex)
{
    // The root has no parent; the member then keeps its default, which scripts read as nil.
    if (item.parent != nullptr)
        parent = ScriptValue(int(item.parent->index));
    children.reserve(item.children.size());
    for (const BlockPlanItem* child : item.children)
        children.push_back(child->index);
}

int Scripting::pushSnapshot(lua_State* state, const BlockPlanItem* item)
{
    if (item == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    return pushNew<ScriptBlockPlanItem>(state, *item);
}

namespace
{

ScriptTypeInfo blockPlanItemInfo("BlockPlanBlock", "Vantrel.ScriptBlockPlanItem", sizeof(ScriptBlockPlanItem),
                                 {"", guardedConstructor<ScriptBlockPlanItem>},
                                 {"", collectUserObject<ScriptBlockPlanItem>});
UserObjectMaker<ScriptBlockPlanItem> blockPlanItemMaker;

// Children 4, 7 and 9 come back as three results, not as a table; a block without children gives
// no result at all, not even nil.
int blockPlanItemChildren(lua_State* state)
{
    const ScriptBlockPlanItem& item = *checkUserObject<ScriptBlockPlanItem>(state, 1);
    const int count = int(item.children.size());
    // Lua guarantees a C function only 20 free stack slots, and a block can have more children.
    // lua_checkstack reports failure by its return value, so that is turned into a script error
    // before anything is pushed.
    if (!lua_checkstack(state, count))
        throwError(state, "too many children to return");
    for (const int32_t child : item.children)
        lua_pushinteger(state, lua_Integer(child));
    return count;
}

// True means that one value was pushed, false that the key is unknown and the stack untouched. Two
// names with the same hash would be duplicate case labels and fail to compile.
bool readBlockPlanItemProperty(lua_State* state, ScriptBlockPlanItem& item, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("index"):
        lua_pushinteger(state, lua_Integer(item.index));
        return true;
    case stringHashOf("parent"):
        pushValue(state, item.parent);
        return true;
    case stringHashOf("numChildren"):
        lua_pushinteger(state, lua_Integer(item.children.size()));
        return true;
    case stringHashOf("blockIndex"):
        lua_pushinteger(state, lua_Integer(item.blockIndex));
        return true;
    case stringHashOf("box"):
        push(state, item.box);
        return true;
    case stringHashOf("color"):
        push(state, item.color);
        return true;
    case stringHashOf("material"):
        push(state, item.material);
        return true;
    case stringHashOf("orientation"):
        push(state, item.orientation);
        return true;
    default:
        return false;
    }
}

// Lua calls __newindex with the object, the key and the new value, hence position 3. The keys
// index, parent and numChildren have no case here and are refused like unknown ones.
bool writeBlockPlanItemProperty(lua_State* state, ScriptBlockPlanItem& item, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("blockIndex"):
        item.blockIndex = getInt(state, 3);
        return true;
    case stringHashOf("box"):
        item.box = *checkUserObject<ScriptBox>(state, 3);
        return true;
    case stringHashOf("color"):
        item.color = *checkUserObject<ScriptColor>(state, 3);
        return true;
    case stringHashOf("material"):
        item.material = *checkUserObject<ScriptMaterial>(state, 3);
        return true;
    case stringHashOf("orientation"):
        item.orientation = *checkUserObject<ScriptMatrix>(state, 3);
        return true;
    default:
        return false;
    }
}

const auto blockPlanItemIndex = indexProperty<ScriptBlockPlanItem, readBlockPlanItemProperty>;
const auto blockPlanItemNewIndex = newIndexProperty<ScriptBlockPlanItem, writeBlockPlanItemProperty>;

ScriptConstructorRegistrar blockPlanItemConstructor(blockPlanItemInfo, {"", guardedConstructor<ScriptBlockPlanItem>});
ScriptMethodRegistrar blockPlanItemChildrenMethod(blockPlanItemInfo, {"getChildren", blockPlanItemChildren});
ScriptGetterRegistrar blockPlanItemGetter(blockPlanItemInfo, {"__index", blockPlanItemIndex}, blockPlanItemIndex);
ScriptSetterRegistrar blockPlanItemSetter(blockPlanItemInfo, {"__newindex", blockPlanItemNewIndex},
                                          blockPlanItemNewIndex);
ScriptMethodRegistrar blockPlanItemEnd(blockPlanItemInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptBlockPlanItem> blockPlanItemInScripts(ScriptAPILayer::Common, 8);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptBlockPlanItem>()
{
    return &blockPlanItemInfo;
}
