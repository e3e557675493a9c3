// How the functions of the Entity type reach their entity: through the handle
// at a stack position, checked as every user object is (an Entity whose
// entity is gone fails with "invalid userobject of type Entity at stack
// position <n>"), then looked up again through ScriptEntity::getEntity. No
// function keeps the entity or a component between calls.
#pragma once

class Entity;
struct lua_State;

namespace Scripting
{

Entity& checkEntity(lua_State* state, int position);

} // namespace Scripting
