// Block plans in scripts: the Lua type BlockPlan, whose objects each own a
// whole plan. A script's plan is a copy: changing it changes no craft until a
// script hands it to an entity.
//
// Lua name "BlockPlan", metatable "Vantrel.ScriptBlockPlan"; game scripts have it.
//   BlockPlan(), BlockPlan:new()    an empty plan; arguments are ignored
// Methods (arguments read from the highest position down, so of several bad
// arguments the last is reported; truth values are the integers 1 and 0):
//   scale(vec3 factors), displace(vec3 offset), center()
//   rotate(vec3 axis, int steps)        quarter turns about the nearest axis
//   mirror(vec3 axis, vec3 point)       in the plane through the point
//   resetDurability()
//   addBlock(vec3 position, vec3 size, int parent, int index, Color,
//            Material, Matrix orientation, int blockTypeId) -> index
//                                       index -1 takes the next free one
//   addPlan(int parent, BlockPlan other, int attachIndex) -> index of the
//                                       attach block's copy
//   addPlanDisplaced(int parent, BlockPlan other, int attachIndex, vec3 offset)
//                                       the same with a displaced copy; other
//                                       stays where it is
//   removeBlock(int index)              parts that lose their connection go too
//   deleteSubTree(int index)
//   exists(int index), empty(), propertiesEqual(BlockPlan other) -> 1 or 0
//   setBlockColor(int index, Color)     that one block, nothing else
//   setMaterial(Material), setColor(Color)
//   getBlock(int index), getNthBlock(int n) -> BlockPlanBlock or nil
//   getNthIndex(int n) -> int or nil    n counted from 0 in storage order
//   getBlockIndices() -> one int per block, in storage order
//   getBoundingBox() -> Box
//   getMoneyValue(), getUndamagedMoneyValue() -> int
//   getResourceValue(), getUndamagedResourceValue() -> seven ints, Iron first
// Properties (read only): rootIndex (nil when empty), root (a snapshot, nil
// when empty), numBlocks, durability, volume, radius. Any key written fails
// "property not found or not writable: BlockPlan.<key>".
// The errors of the plan operations ("index is already taken", "tree already
// has a root", "attachment item doesn't belong to other plan", "parent item
// doesn't belong to plan") end the script call.
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Plans/BlockPlan.h"
#include "Scripting/UserObject.h"

class Resources;
class ScriptTypeInfo;
struct lua_State;

class ScriptBlockPlan : public BlockPlan, public UserObject
{
public:
    ScriptBlockPlan() = default;
    explicit ScriptBlockPlan(const BlockPlan& plan) : BlockPlan(plan) {}
    explicit ScriptBlockPlan(BlockPlan&& plan) : BlockPlan(std::move(plan)) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptBlockPlan>();

namespace Scripting
{

// A new BlockPlan object holding a copy of the plan; returns 1.
int push(lua_State* state, const BlockPlan& plan);
// The same, taking the plan over.
int push(lua_State* state, BlockPlan&& plan);
// A plan value in resources as scripts get it: one integer per material, in
// material order; returns the number pushed.
int pushResourceAmounts(lua_State* state, const Resources& resources);

} // namespace Scripting
