// Blocks of plans in scripts: the Lua type BlockPlanBlock, a detached
// snapshot of one block, taken when a script asks a plan for it. It keeps no
// link to its plan: writing a property changes the snapshot only.
//
// Lua name "BlockPlanBlock", metatable "Vantrel.ScriptBlockPlanItem"; game
// scripts have it.
//   BlockPlanBlock(), BlockPlanBlock:new()   the default snapshot: parent nil,
//                          index 0, no children, a zero box, opaque black,
//                          material 0, the identity orientation, type id 0
//   b:getChildren()        the child indices as separate results, in order
//   b.index, b.parent (nil for the root), b.numChildren (read)
//   b.blockIndex (read, write; "int")
//   b.box, b.color, b.material, b.orientation (read, write): a new Box, Color,
//                          Material or Matrix at each read; a write copies the
//                          whole value
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/UserObject.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <vector>

class BlockPlanItem;
class ScriptTypeInfo;
struct lua_State;

class ScriptBlockPlanItem : public UserObject
{
public:
    // The parent's index, nil for the root.
    ScriptValue parent;
    int32_t index = 0;
    std::vector<int32_t> children;
    Box box;
    Color color{0xFF000000u};
    Material material;
    Matrix orientation;
    int blockIndex = 0;

    ScriptBlockPlanItem() = default;
    explicit ScriptBlockPlanItem(const BlockPlanItem& item);
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptBlockPlanItem>();

namespace Scripting
{

// A new snapshot of the item; nil for a null item. Returns 1.
int pushSnapshot(lua_State* state, const BlockPlanItem* item);

} // namespace Scripting
