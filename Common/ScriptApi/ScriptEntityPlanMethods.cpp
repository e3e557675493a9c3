/*
 * Connects script calls to an entity's block plan, its durability and its geometry. A call
 * resolves the handle, reads its arguments and then hands over to one operation of a component.
 * Money and resource values go through two shared helpers, which take the valuation function as a
 * pointer and differ in what they return without a plan. Both destroying calls work by inflicting
 * more damage than the durability they look up, so they follow the same path as ordinary damage.
 * Arguments are read before a missing component is considered, so a wrong argument is an error in
 * either case.
 */
#include "ScriptEntityPlanMethods.h"

#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Game/PlanValues.h"
#include "Plans/BlockPlanItem.h"
#include "ScriptApi/ScriptBlockPlan.h"
#include "ScriptApi/ScriptBox.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptSphere.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/TruthValue.h"

#include <lua.hpp>

namespace entityPlan
{

using namespace Scripting;

// Destroying a block deals a tenth more than it can take, so the block goes
// even after rounding; single precision, as the damage is.
constexpr float destructionFactor = 1.1f;

cp::Plan* planOfHandle(lua_State* state)
{
    return checkEntity(state, 1).tryGet<cp::Plan>();
}

// The caller chooses the valuation, damaged or undamaged, and this function supplies the plan and
// the nil for an entity without one.
int pushPlanMoney(lua_State* state, int (*value)(const BlockPlan&))
{
    const cp::Plan* plan = planOfHandle(state);
    if (plan == nullptr)
        lua_pushnil(state);
    else
        lua_pushinteger(state, lua_Integer(value(plan->getBlockPlan())));
    return 1;
}

// No value at all without a plan, so each variable of `a, b = ...` is nil.
int pushPlanResources(lua_State* state, Resources (*value)(const BlockPlan&))
{
    const cp::Plan* plan = planOfHandle(state);
    return plan != nullptr ? pushResourceAmounts(state, value(plan->getBlockPlan())) : 0;
}

int hasComponent(lua_State* state)
{
    const Entity& entity = checkEntity(state, 1);
    const int type = getInt(state, 2);
    // An id that no component uses simply gives 0; it is not an error.
    return pushTruth(state, entity.getComponents().count(type) != 0);
}

int getNearestDistance(lua_State* state)
{
    const Entity& entity = checkEntity(state, 1);
    const Entity& other = checkEntity(state, 2);
    const auto* own = entity.tryGet<cp::Intersection>();
    const auto* others = other.tryGet<cp::Intersection>();
    // The distance needs both shapes, so one missing component is enough for nil.
    if (own == nullptr || others == nullptr)
        lua_pushnil(state);
    else
        lua_pushnumber(state, lua_Number(own->getDistance(*others)));
    return 1;
}

int setPlan(lua_State* state)
{
    cp::Plan* plan = planOfHandle(state);
    const BlockPlan& replacement = *checkUserObject<ScriptBlockPlan>(state, 2);
    // The plan is given a fresh copy, so the script can go on changing its own object without
    // touching the entity.
    if (plan != nullptr)
        plan->setPlan(BlockPlan(replacement));
    return 0;
}

int getPlan(lua_State* state)
{
    const cp::Plan* plan = planOfHandle(state);
    if (plan == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    return push(state, plan->getBlockPlan());
}

int getUndamagedPlanMoneyValue(lua_State* state)
{
    return pushPlanMoney(state, ::getPlanUndamagedMoneyValue);
}

int getUndamagedPlanResourceValue(lua_State* state)
{
    return pushPlanResources(state, ::getPlanUndamagedResourceValue);
}

int getPlanMoneyValue(lua_State* state)
{
    // The leading colons are needed: inside this namespace the plain name would mean this very
    // function, whose type does not fit the helper's parameter. The same holds for
    // getPlanResourceValue below.
    return pushPlanMoney(state, ::getPlanMoneyValue);
}

int getPlanResourceValue(lua_State* state)
{
    return pushPlanResources(state, ::getPlanResourceValue);
}

int heal(lua_State* state)
{
    // The arguments are read in separate statements because C++ leaves the order within one call's
    // argument list open. Here they are read from the front, so the first bad one is reported.
    cp::Plan* plan = planOfHandle(state);
    const float amount = getFloat(state, 2);
    const int index = getInt(state, 3);
    const int inflictor = getInt(state, 4);
    if (plan != nullptr)
        plan->healBlock(amount, index, inflictor);
    return 0;
}

int inflictDamage(lua_State* state)
{
    cp::Plan* plan = planOfHandle(state);
    const float amount = getFloat(state, 2);
    const int index = getInt(state, 3);
    const int inflictor = getInt(state, 4);
    if (plan != nullptr)
        plan->inflictDamage(amount, index, inflictor);
    return 0;
}

int destroyBlock(lua_State* state)
{
    cp::Plan* plan = planOfHandle(state);
    const int index = getInt(state, 2);
    const int inflictor = getInt(state, 3);
    // A missing plan and an unknown index both end as a null block, so the single test below
    // covers both and also proves that the plan exists.
    const BlockPlanItem* block = plan != nullptr ? plan->getBlock(index) : nullptr;
    // The maximum counts, not what is left: a block with a maximum of 200 takes about 220 damage,
    // however damaged it already is.
    if (block != nullptr)
        plan->inflictDamage(destructionFactor * block->maxDurability, index, inflictor);
    return 0;
}

int destroy(lua_State* state)
{
    Entity& entity = checkEntity(state, 1);
    const int inflictor = getInt(state, 2);
    cp::Plan* plan = entity.tryGet<cp::Plan>();
    // A plan may have no root, and then there is nothing to direct the damage at.
    const BlockPlanItem* root = plan != nullptr ? plan->getRoot() : nullptr;
    const auto* durability = entity.tryGet<cp::Durability>();
    // The damage is measured by the whole entity but strikes only the root block: with a maximum
    // durability of 5000 the root takes about 5500. The product is narrowed to float only after
    // the multiplication.
    if (root != nullptr && durability != nullptr)
        plan->inflictDamage(float(destructionFactor * durability->getMaxDurability()), root->index, inflictor);
    return 0;
}

int setAccumulatingBlockHealth(lua_State* state)
{
    cp::Plan* plan = planOfHandle(state);
    const bool accumulate = getBool(state, 2);
    if (plan != nullptr)
        plan->setAccumulatingBlockHealth(accumulate);
    return 0;
}

int getBoundingBox(lua_State* state)
{
    const auto* box = checkEntity(state, 1).tryGet<cp::BoundingBox>();
    if (box == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    // The cast picks the plain box out of the component, so that push creates the script's Box
    // type.
    return push(state, static_cast<const Box&>(*box));
}

int getBoundingSphere(lua_State* state)
{
    const auto* sphere = checkEntity(state, 1).tryGet<cp::BoundingSphere>();
    if (sphere == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    return push(state, sphere->getSphere());
}

int moveBy(lua_State* state)
{
    Entity& entity = checkEntity(state, 1);
    // The offset is copied and checked before the position is looked up, so a wrong argument is
    // reported ahead of a missing component.
    const glm::vec3 offset = *checkUserObject<vec3>(state, 2);
    // Uses get instead of tryGet, so an entity without a position raises an error here and the
    // script learns that nothing moved.
    entity.get<cp::Position>().moveBy(offset);
    return 0;
}

} // namespace entityPlan
