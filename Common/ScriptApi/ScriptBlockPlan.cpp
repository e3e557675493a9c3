/*
 * Gives Lua scripts a block plan as an object: methods that reshape it, add or remove blocks and
 * query it, plus a few read-only properties. A typical method reads its arguments, fetches the
 * plan at stack position 1 and calls the plan's own operation, so changes apply to the script's
 * object itself. Arguments are mostly read from the highest position down and copied into locals,
 * so a wrong one fails before the plan is touched. Blocks are handed out as snapshots or as
 * indices, with nil standing for a missing index. The static registrars near the end attach the
 * methods to the type description and depend on their order.
 */
#include "ScriptBlockPlan.h"

#include "Game/PlanValues.h"
#include "Plans/Direction.h"
#include "Plans/Resources.h"
#include "ScriptApi/ScriptBlockPlanItem.h"
#include "ScriptApi/ScriptBox.h"
#include "ScriptApi/ScriptColor.h"
#include "ScriptApi/ScriptMaterial.h"
#include "ScriptApi/ScriptMatrix.h"
#include "ScriptApi/ScriptVector.h"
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
#include "Scripting/TruthValue.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

int Scripting::push(lua_State* state, const BlockPlan& plan)
{
    return pushNew<ScriptBlockPlan>(state, plan);
}

// Takes over a temporary plan, which spares copying its whole list of blocks.
int Scripting::push(lua_State* state, BlockPlan&& plan)
{
    return pushNew<ScriptBlockPlan>(state, std::move(plan));
}

namespace
{

ScriptTypeInfo blockPlanInfo("BlockPlan", "Vantrel.ScriptBlockPlan", sizeof(ScriptBlockPlan),
                             {"", guardedConstructor<ScriptBlockPlan>}, {"", collectUserObject<ScriptBlockPlan>});
UserObjectMaker<ScriptBlockPlan> blockPlanMaker;

// The reference points into the object that Lua owns. It stays valid during the call because the
// object is an argument on the stack.
ScriptBlockPlan& planAt(lua_State* state)
{
    return *checkUserObject<ScriptBlockPlan>(state, 1);
}

// Refers to the vector inside the script's object; the callers copy it into a local before they go
// on.
const glm::vec3& vec3At(lua_State* state, int position)
{
    return *checkUserObject<vec3>(state, position);
}

// Pushes the index stored in the item, not its place in the list, and nil for null. One value is
// pushed in both cases, so a caller may ignore the returned count.
int pushIndexOrNil(lua_State* state, const BlockPlanItem* item)
{
    if (item == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(item->index));
    return 1;
}

// The n-th item of the plan's storage; n is taken as unsigned, so negative
// ones are out of range like any n from the item count on.
const BlockPlanItem* nthItem(lua_State* state, const BlockPlan& plan)
{
    // Counting starts at 0: with 3 items, 0 to 2 give an item and 3 gives null. The pointer leads
    // into the plan's own storage, so it must be used before the plan changes.
    const unsigned n = getUInt(state, 2);
    return n < plan.size() ? &plan.getItems()[n] : nullptr;
}

int planScale(lua_State* state)
{
    // Arguments are read before the plan is fetched, so when both are wrong the error is about
    // position 2. The same order holds for most methods below.
    const glm::vec3 factors = vec3At(state, 2);
    planAt(state).scale(factors);
    return 0;
}

int planDisplace(lua_State* state)
{
    const glm::vec3 offset = vec3At(state, 2);
    planAt(state).displace(offset);
    return 0;
}

int planCenter(lua_State* state)
{
    planAt(state).center();
    return 0;
}

// Scripts pass the axis at position 2 and the step count at position 3. The count is signed, and
// the axis vector is turned into a Direction before the plan sees it.
int planRotate(lua_State* state)
{
    const int steps = getInt(state, 3);
    const glm::vec3 axis = vec3At(state, 2);
    planAt(state).rotate(Direction::fromVector(axis), steps);
    return 0;
}

// Scripts pass the axis first and the point second, the order in which BlockPlan::mirror takes
// them; only the reading runs backwards.
int planMirror(lua_State* state)
{
    const glm::vec3 point = vec3At(state, 3);
    const glm::vec3 axis = vec3At(state, 2);
    planAt(state).mirror(Direction::fromVector(axis), point);
    return 0;
}

int planResetDurability(lua_State* state)
{
    planAt(state).resetDurability();
    return 0;
}

// From position 2 on, scripts pass position, size, parent index, index, colour, material,
// orientation and block type. All eight are held in locals before the plan is fetched, so no block
// is added when one of them is wrong.
int planAddBlock(lua_State* state)
{
    const int blockTypeId = getInt(state, 9);
    const Matrix orientation = *checkUserObject<ScriptMatrix>(state, 8);
    const Material material = *checkUserObject<ScriptMaterial>(state, 7);
    const Color color = *checkUserObject<ScriptColor>(state, 6);
    const int32_t index = getInt(state, 5);
    const int32_t parentIndex = getInt(state, 4);
    const glm::vec3 size = vec3At(state, 3);
    const glm::vec3 position = vec3At(state, 2);
    const BlockPlanItem* added =
        planAt(state).addBlock(position, size, parentIndex, index, color, material, orientation, blockTypeId);
    // The result is read from the new item and not from the index argument, so the script learns
    // the index under which the block is really stored.
    lua_pushinteger(state, lua_Integer(added->index));
    return 1;
}

// A plan attached to itself is attached as a copy: the operation reads the
// other plan while it grows this one.
int attachPlan(lua_State* state, int32_t parentIndex, const BlockPlan& other, int32_t attachIndex)
{
    // The plan itself is checked last, after the callers have read the other arguments.
    ScriptBlockPlan& plan = planAt(state);
    // Identity is compared by address: two separate plans with equal contents take the direct
    // branch, and only the very same object is copied. The temporary copy lives until addPlan has
    // returned.
    const BlockPlanItem* attached = &plan == &other ? plan.addPlan(parentIndex, BlockPlan(other), attachIndex)
                                                    : plan.addPlan(parentIndex, other, attachIndex);
    lua_pushinteger(state, lua_Integer(attached->index));
    return 1;
}

int planAddPlan(lua_State* state)
{
    const int32_t attachIndex = getInt(state, 4);
    // A reference suffices even when the script passes the same plan twice, because attachPlan
    // detects that case.
    const ScriptBlockPlan& other = *checkUserObject<ScriptBlockPlan>(state, 3);
    const int32_t parentIndex = getInt(state, 2);
    return attachPlan(state, parentIndex, other, attachIndex);
}

int planAddPlanDisplaced(lua_State* state)
{
    const glm::vec3 offset = vec3At(state, 5);
    const int32_t attachIndex = getInt(state, 4);
    // The displacement is applied to a local copy, so the script's second plan stays where it is.
    // The copy also has an address of its own, so attachPlan takes its direct branch even if the
    // script attaches a plan to itself.
    BlockPlan displaced(*checkUserObject<ScriptBlockPlan>(state, 3));
    const int32_t parentIndex = getInt(state, 2);
    displaced.displace(offset);
    return attachPlan(state, parentIndex, displaced, attachIndex);
}

int planRemoveBlock(lua_State* state)
{
    const int32_t index = getInt(state, 2);
    planAt(state).removeBlock(index);
    return 0;
}

// The script name says delete where the plan's operation says remove; in contrast to removeBlock,
// this goes through removeSubTree.
int planDeleteSubTree(lua_State* state)
{
    const int32_t index = getInt(state, 2);
    planAt(state).removeSubTree(index);
    return 0;
}

int planExists(lua_State* state)
{
    const int32_t index = getInt(state, 2);
    // A null from getBlock means that the plan has no block of that index; setBlockColor relies on
    // the same answer.
    return pushTruth(state, planAt(state).getBlock(index) != nullptr);
}

int planEmpty(lua_State* state)
{
    return pushTruth(state, planAt(state).size() == 0);
}

// Both arguments may be the same object, since the other plan is only read.
int planPropertiesEqual(lua_State* state)
{
    const ScriptBlockPlan& other = *checkUserObject<ScriptBlockPlan>(state, 2);
    return pushTruth(state, planAt(state).propertiesEqual(other));
}

int planSetBlockColor(lua_State* state)
{
    const Color color = *checkUserObject<ScriptColor>(state, 3);
    const int32_t index = getInt(state, 2);
    // An unknown index is ignored without an error, but the colour and index arguments have been
    // checked by then. The colour is written straight into the block, whereas setColor goes
    // through the plan.
    if (BlockPlanItem* item = planAt(state).getBlock(index))
        item->block.color = color;
    return 0;
}

int planSetMaterial(lua_State* state)
{
    const Material material = *checkUserObject<ScriptMaterial>(state, 2);
    planAt(state).setMaterial(material);
    return 0;
}

int planSetColor(lua_State* state)
{
    const Color color = *checkUserObject<ScriptColor>(state, 2);
    planAt(state).setColor(color);
    return 0;
}

// Looks a block up by its stored index, while getNthBlock goes by place in the list. In a plan
// whose items have the indices 4 and 9, getBlock(9) and getNthBlock(1) find the same block.
int planGetBlock(lua_State* state)
{
    const int32_t index = getInt(state, 2);
    return pushSnapshot(state, planAt(state).getBlock(index));
}

int planGetNthBlock(lua_State* state)
{
    // The plan is fetched to make the call to nthItem, so here position 1 is checked before
    // position 2, unlike in most methods of this file.
    return pushSnapshot(state, nthItem(state, planAt(state)));
}

int planGetNthIndex(lua_State* state)
{
    return pushIndexOrNil(state, nthItem(state, planAt(state)));
}

// Returns the indices as separate results in storage order. Items with the indices 4 and 9 give 4,
// 9, matching getNthIndex(0) and getNthIndex(1); an empty plan gives no results.
int planGetBlockIndices(lua_State* state)
{
    const std::vector<BlockPlanItem>& items = planAt(state).getItems();
    // Large plans have far more blocks than the 20 stack slots Lua guarantees, so room is needed
    // before the loop pushes.
    reserveResults(state, items.size());
    for (const BlockPlanItem& item : items)
        lua_pushinteger(state, lua_Integer(item.index));
    return int(items.size());
}

int planGetBoundingBox(lua_State* state)
{
    return push(state, planAt(state).boundingBox);
}

int planGetMoneyValue(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(getPlanMoneyValue(planAt(state))));
    return 1;
}

int planGetResourceValue(lua_State* state)
{
    // The number of results is the number of amounts, so a script has to collect them in a table
    // or in several variables.
    return pushResourceAmounts(state, getPlanResourceValue(planAt(state)));
}

// Counterpart of getMoneyValue that asks for the undamaged value; both hand the result to Lua as
// an integer.
int planGetUndamagedMoneyValue(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(getPlanUndamagedMoneyValue(planAt(state))));
    return 1;
}

int planGetUndamagedResourceValue(lua_State* state)
{
    return pushResourceAmounts(state, getPlanUndamagedResourceValue(planAt(state)));
}

// Each known key pushes exactly one value and returns true. An unknown key pushes nothing and
// returns false, which leaves the stack as it was for the caller.
bool readBlockPlanProperty(lua_State* state, ScriptBlockPlan& plan, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("rootIndex"):
        // A plan without a root gives nil, since getRoot then returns null.
        pushIndexOrNil(state, plan.getRoot());
        return true;
    case stringHashOf("root"):
        pushSnapshot(state, plan.getRoot());
        return true;
    case stringHashOf("numBlocks"):
        lua_pushinteger(state, lua_Integer(plan.size()));
        return true;
    case stringHashOf("durability"):
        lua_pushnumber(state, lua_Number(plan.getStatistics().durability));
        return true;
    case stringHashOf("volume"):
        // Narrowed to single precision before Lua's number type widens it again, so a volume of
        // 16777217 reads as 16777216.
        lua_pushnumber(state, lua_Number(float(plan.getStatistics().volume)));
        return true;
    case stringHashOf("radius"):
        lua_pushnumber(state, lua_Number(plan.boundingSphere.radius));
        return true;
    default:
        return false;
    }
}

// Every property of a plan is read only.
bool writeBlockPlanProperty(lua_State*, ScriptBlockPlan&, uint32_t)
{
    // The answer is the same even for keys that can be read, such as volume, so no assignment
    // reaches the plan.
    return false;
}

// Each hook is named once and passed twice to its registrar, as the metatable entry and as the
// hook function.
const auto blockPlanIndex = indexProperty<ScriptBlockPlan, readBlockPlanProperty>;
const auto blockPlanNewIndex = newIndexProperty<ScriptBlockPlan, writeBlockPlanProperty>;

// The registrars run from top to bottom when the program starts, after blockPlanInfo above has
// been built. New methods go before the end marker, which closes the list.
ScriptConstructorRegistrar blockPlanConstructor(blockPlanInfo, {"", guardedConstructor<ScriptBlockPlan>});
ScriptMethodRegistrar planScaleMethod(blockPlanInfo, {"scale", planScale});
ScriptMethodRegistrar planDisplaceMethod(blockPlanInfo, {"displace", planDisplace});
ScriptMethodRegistrar planCenterMethod(blockPlanInfo, {"center", planCenter});
ScriptMethodRegistrar planRotateMethod(blockPlanInfo, {"rotate", planRotate});
ScriptMethodRegistrar planMirrorMethod(blockPlanInfo, {"mirror", planMirror});
ScriptMethodRegistrar planResetDurabilityMethod(blockPlanInfo, {"resetDurability", planResetDurability});
ScriptMethodRegistrar planAddBlockMethod(blockPlanInfo, {"addBlock", planAddBlock});
ScriptMethodRegistrar planAddPlanMethod(blockPlanInfo, {"addPlan", planAddPlan});
ScriptMethodRegistrar planAddPlanDisplacedMethod(blockPlanInfo, {"addPlanDisplaced", planAddPlanDisplaced});
ScriptMethodRegistrar planRemoveBlockMethod(blockPlanInfo, {"removeBlock", planRemoveBlock});
ScriptMethodRegistrar planDeleteSubTreeMethod(blockPlanInfo, {"deleteSubTree", planDeleteSubTree});
ScriptMethodRegistrar planExistsMethod(blockPlanInfo, {"exists", planExists});
ScriptMethodRegistrar planEmptyMethod(blockPlanInfo, {"empty", planEmpty});
ScriptMethodRegistrar planPropertiesEqualMethod(blockPlanInfo, {"propertiesEqual", planPropertiesEqual});
ScriptMethodRegistrar planSetBlockColorMethod(blockPlanInfo, {"setBlockColor", planSetBlockColor});
ScriptMethodRegistrar planSetMaterialMethod(blockPlanInfo, {"setMaterial", planSetMaterial});
ScriptMethodRegistrar planSetColorMethod(blockPlanInfo, {"setColor", planSetColor});
ScriptMethodRegistrar planGetBlockMethod(blockPlanInfo, {"getBlock", planGetBlock});
ScriptMethodRegistrar planGetNthBlockMethod(blockPlanInfo, {"getNthBlock", planGetNthBlock});
ScriptMethodRegistrar planGetNthIndexMethod(blockPlanInfo, {"getNthIndex", planGetNthIndex});
ScriptMethodRegistrar planGetBlockIndicesMethod(blockPlanInfo, {"getBlockIndices", planGetBlockIndices});
ScriptMethodRegistrar planGetBoundingBoxMethod(blockPlanInfo, {"getBoundingBox", planGetBoundingBox});
ScriptMethodRegistrar planGetMoneyValueMethod(blockPlanInfo, {"getMoneyValue", planGetMoneyValue});
ScriptMethodRegistrar planGetResourceValueMethod(blockPlanInfo, {"getResourceValue", planGetResourceValue});
ScriptMethodRegistrar planGetUndamagedMoneyValueMethod(blockPlanInfo,
                                                       {"getUndamagedMoneyValue", planGetUndamagedMoneyValue});
ScriptMethodRegistrar planGetUndamagedResourceValueMethod(blockPlanInfo,
                                                          {"getUndamagedResourceValue", planGetUndamagedResourceValue});
ScriptGetterRegistrar blockPlanGetter(blockPlanInfo, {"__index", blockPlanIndex}, blockPlanIndex);
ScriptSetterRegistrar blockPlanSetter(blockPlanInfo, {"__newindex", blockPlanNewIndex}, blockPlanNewIndex);
ScriptMethodRegistrar blockPlanEnd(blockPlanInfo, scriptMethodsEnd);

// Enters the type in the Common layer of the script API, which is what makes it available to
// scripts beyond the description built above.
ScriptAPITypeRegistrar<ScriptBlockPlan> blockPlanInScripts(ScriptAPILayer::Common, 7);

} // namespace

// Hands out the address of a static object, so the pointer stays valid until the program ends and
// must not be deleted.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptBlockPlan>()
{
    return &blockPlanInfo;
}

// Zero amounts are pushed too, so that a result's position tells which resource it belongs to:
// amounts 5, 0 and 2 give three results, not two.
int Scripting::pushResourceAmounts(lua_State* state, const Resources& resources)
{
    const std::vector<int32_t>& amounts = resources.getAmounts();
    reserveResults(state, amounts.size());
    for (const int32_t amount : amounts)
        lua_pushinteger(state, lua_Integer(amount));
    return int(amounts.size());
}
