/*
 * Gives scripts access to the linear and angular velocity of an entity through a handle that looks
 * the component up anew for each access. A Lua call checks the object at position 1, runs valid()
 * to refresh the cached pointer, then takes that pointer from getVelocity. If the component is no
 * longer found, methods and known writes change nothing and reads give nil.
 */
#include "ScriptVelocityComponent.h"

#include "Components/ComponentType.h"
#include "Components/Entity.h"
#include "Components/Velocity.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Utilities/StringHash.h"

#include <lua.hpp>

ScriptVelocityComponent::ScriptVelocityComponent(Script* script, int index)
    : ScriptComponent(script, index, int(cp::ComponentType::Velocity))
{
}

bool ScriptVelocityComponent::valid() const
{
    // Cleared first, so that a missing entity leaves null behind and not the pointer of an earlier
    // lookup.
    velocity = nullptr;
    if (Entity* entity = getEntity())
        velocity = entity->tryGet<cp::Velocity>();
    return velocity != nullptr;
}

namespace velocityHandle
{

using namespace Scripting;

// The handle at position 1 checked, then looked up once more: null only when
// the second lookup no longer finds the component.
cp::Velocity* velocityOfHandle(lua_State* state)
{
    const ScriptVelocityComponent& handle = *checkUserObject<ScriptVelocityComponent>(state, 1);
    return handle.valid() ? handle.getVelocity() : nullptr;
}

int addVelocity(lua_State* state)
{
    cp::Velocity* velocity = velocityOfHandle(state);
    // Read before the null test, so a wrong argument fails even when there is no component to
    // change.
    const glm::vec3 change = *checkUserObject<vec3>(state, 2);
    if (velocity != nullptr)
        velocity->addVelocity(change);
    return 0;
}

int addRotation(lua_State* state)
{
    cp::Velocity* velocity = velocityOfHandle(state);
    // Position 3 is read before position 2: when both arguments are wrong, the script gets the
    // error about the number.
    const float amount = getFloat(state, 3);
    const glm::vec3 axis = *checkUserObject<vec3>(state, 2);
    if (velocity != nullptr)
        velocity->addRotation(axis, amount);
    return 0;
}

int setAngularVelocity(lua_State* state)
{
    cp::Velocity* velocity = velocityOfHandle(state);
    const float speed = getFloat(state, 3);
    const glm::vec3 axis = *checkUserObject<vec3>(state, 2);
    if (velocity != nullptr)
        velocity->setAngularVelocity(axis, speed);
    return 0;
}

bool readProperty(lua_State* state, ScriptVelocityComponent& handle, uint32_t key)
{
    const cp::Velocity* velocity = handle.valid() ? handle.getVelocity() : nullptr;
    // This comes before the key is looked at, so without a component even an unknown key reads as
    // nil.
    if (velocity == nullptr)
    {
        lua_pushnil(state);
        return true;
    }
    // Two property names with the same hash would be duplicate case labels and fail to compile.
    switch (key)
    {
    case stringHashOf("velocity"):
        push(state, velocity->getVelocity());
        return true;
    case stringHashOf("velocityf"):
        push(state, glm::vec3(velocity->getVelocity()));
        return true;
    case stringHashOf("speed"):
        lua_pushnumber(state, lua_Number(velocity->getSpeed()));
        return true;
    case stringHashOf("speedSquared"):
        lua_pushnumber(state, lua_Number(velocity->getSpeedSquared()));
        return true;
    case stringHashOf("rotationAxis"):
        push(state, velocity->getRotationAxis());
        return true;
    case stringHashOf("angularSpeed"):
        lua_pushnumber(state, lua_Number(velocity->getAngularSpeed()));
        return true;
    case stringHashOf("angularVelocity"):
        push(state, velocity->getAngularVelocity());
        return true;
    default:
        return false;
    }
}

bool writeProperty(lua_State* state, ScriptVelocityComponent& handle, uint32_t key)
{
    cp::Velocity* velocity = handle.valid() ? handle.getVelocity() : nullptr;
    // Unlike the read, an unknown key is refused here even without a component; a known key is
    // then accepted with its argument unchecked.
    switch (key)
    {
    case stringHashOf("velocity"):
        if (velocity != nullptr)
            velocity->setVelocity(glm::dvec3(*checkUserObject<dvec3>(state, 3)));
        return true;
    case stringHashOf("velocityf"):
        if (velocity != nullptr)
            velocity->setVelocity(glm::vec3(*checkUserObject<vec3>(state, 3)));
        return true;
    default:
        return false;
    }
}

} // namespace velocityHandle
