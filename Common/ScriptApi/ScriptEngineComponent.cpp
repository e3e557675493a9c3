/*
 * Lets a Lua script read and change an entity's cp::Engine through a handle. A property access
 * looks the engine up afresh with valid(), fetches the result with getEngine(), and then picks the
 * property by the hash of its name. Both property functions return true once they have handled the
 * key and false for a key they don't know, which leaves the error message to the caller.
 */
#include "ScriptEngineComponent.h"

#include "Components/ComponentType.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/TruthValue.h"
#include "Utilities/StringHash.h"

#include <lua.hpp>
#include <string>

ScriptEngineComponent::ScriptEngineComponent(Script* script, int index)
    : ScriptComponent(script, index, int(cp::ComponentType::Engine))
{
}

bool ScriptEngineComponent::valid() const
{
    // Cleared first, so a failed lookup cannot leave getEngine() returning the pointer of an
    // earlier call.
    engine = nullptr;
    if (Entity* entity = getEntity())
        engine = entity->tryGet<cp::Engine>();
    return engine != nullptr;
}

namespace engineHandle
{

using namespace Scripting;

void pushEngineText(lua_State* state, const std::string& text)
{
    // The explicit length keeps embedded zero bytes, and Lua makes its own copy, so the string may
    // go afterwards.
    lua_pushlstring(state, text.data(), text.size());
}

bool readProperty(lua_State* state, ScriptEngineComponent& handle, uint32_t key)
{
    // valid() has to run before getEngine(), which merely returns what that lookup stored.
    const cp::Engine* engine = handle.valid() ? handle.getEngine() : nullptr;
    // This test precedes the switch, so without an engine even an unknown key reads as nil and
    // counts as handled.
    if (engine == nullptr)
    {
        lua_pushnil(state);
        return true;
    }
    // The labels are hashes computed at compile time; two names with equal hashes would be
    // duplicate labels and fail to compile.
    switch (key)
    {
    case stringHashOf("maxVelocity"):
        lua_pushnumber(state, lua_Number(engine->maxVelocity));
        return true;
    case stringHashOf("acceleration"):
        lua_pushnumber(state, lua_Number(engine->acceleration));
        return true;
    case stringHashOf("boost"):
        pushTruth(state, engine->boosting);
        return true;
    case stringHashOf("brakeThrust"):
        lua_pushnumber(state, lua_Number(engine->getBrakeThrust()));
        return true;
    case stringHashOf("axisBrakeThrust"):
        push(state, engine->brakeThrusts);
        return true;
    case stringHashOf("requiredEnergy"):
        lua_pushnumber(state, lua_Number(engine->getRequiredEnergy()));
        return true;
    case stringHashOf("defaultPriority"):
        lua_pushinteger(state, lua_Integer(engine->getDefaultPriority()));
        return true;
    case stringHashOf("displayName"):
        pushEngineText(state, engine->getName());
        return true;
    case stringHashOf("displayIcon"):
        pushEngineText(state, engine->getIcon());
        return true;
    default:
        return false;
    }
}

bool writeProperty(lua_State* state, ScriptEngineComponent& handle, uint32_t key)
{
    cp::Engine* engine = handle.valid() ? handle.getEngine() : nullptr;
    switch (key)
    {
    case stringHashOf("maxVelocity"):
    {
        // Position 3 is the assigned value, after handle and key. It is read before the null test,
        // so a missing engine does not skip the argument check.
        const double value = getDouble(state, 3);
        if (engine != nullptr)
            engine->maxVelocity = value;
        return true;
    }
    case stringHashOf("acceleration"):
    {
        const double value = getDouble(state, 3);
        if (engine != nullptr)
            engine->acceleration = value;
        return true;
    }
    case stringHashOf("boost"):
    {
        const bool on = getBool(state, 3);
        // Uses the setter because switching on can be refused; a script learns the outcome by
        // reading boost back.
        if (engine != nullptr)
            engine->setBoosting(on);
        return true;
    }
    default:
        return false;
    }
}

} // namespace engineHandle
