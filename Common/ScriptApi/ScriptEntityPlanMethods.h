// The Lua type Entity's methods on its plan, durability and geometry. Each
// checks the handle at position 1, reads its arguments from position 2 on,
// then calls one operation of the entity's Plan, Durability, Intersection,
// BoundingBox, BoundingSphere or Position. Without the component a value is
// nil (the resource values: no value at all) and an action does nothing;
// only moveBy fails ("Component Position not found"). The registrars stand in
// ScriptEntity.cpp, which keeps the order of all the type's methods.
//   hasComponent(type)                   ("int") 1 or 0
//   getNearestDistance(Entity other)     the gap between the two bounding
//                                        boxes; nil when either entity has no
//                                        Intersection
//   setPlan(BlockPlan plan)              the entity gets a copy
//   getPlan()                            a copy, a new BlockPlan
//   getUndamagedPlanMoneyValue(), getPlanMoneyValue()        an integer
//   getUndamagedPlanResourceValue(), getPlanResourceValue()  seven integers,
//                                        Iron first (Plan values in money and
//                                        resources, of the entity's own plan)
//   heal(amount, block, inflictor)       ("float", "int", "int") heals even an
//                                        invincible entity
//   inflictDamage(amount, block, inflictor)  nothing on an invincible entity
//   destroyBlock(block, inflictor)       ("int", "int") damage of 1.1 x the
//                                        block's maximum durability
//   destroy(inflictor)                   ("int") damage of 1.1 x the entity's
//                                        maximum durability to the root block;
//                                        nothing without a Durability
//   setAccumulatingBlockHealth(flag)     (truth value)
//   getBoundingBox()                     Box, in the plan's frame
//   getBoundingSphere()                  Sphere, centred in world space
//   moveBy(vec3 offset)                  adds to the translation
// An unknown block index makes heal, inflictDamage and destroyBlock do
// nothing. The inflictor is handed unchanged to the block callbacks.
//
// Threads: the thread of the calling script, which is the scene's.
#pragma once

struct lua_State;

namespace entityPlan
{

int hasComponent(lua_State* state);
int getNearestDistance(lua_State* state);
int setPlan(lua_State* state);
int getPlan(lua_State* state);
int getUndamagedPlanMoneyValue(lua_State* state);
int getUndamagedPlanResourceValue(lua_State* state);
int getPlanMoneyValue(lua_State* state);
int getPlanResourceValue(lua_State* state);
int heal(lua_State* state);
int inflictDamage(lua_State* state);
int destroyBlock(lua_State* state);
int destroy(lua_State* state);
int setAccumulatingBlockHealth(lua_State* state);
int getBoundingBox(lua_State* state);
int getBoundingSphere(lua_State* state);
int moveBy(lua_State* state);

} // namespace entityPlan
