/*
 * Lets Lua scripts damage, heal and test an entity's shield and register their functions for the
 * entity's callbacks. Each method resolves the entity at position 1, reads its arguments and then
 * acts if the component exists, so wrong arguments fail even without one. The callback methods
 * also need the calling script, which ScriptIndex finds from the Lua state.
 */
#include "ScriptEntityShields.h"

#include "Components/Entity.h"
#include "Components/ScriptCallback.h"
#include "Components/Shield.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/GameScript.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptIndex.h"
#include "Scripting/TruthValue.h"

#include <lua.hpp>
#include <string>

namespace entityShields
{

using namespace Scripting;

// What the callback methods answer: 0 when the sender took the change, 1
// when there was no sender to take it.
constexpr int registered = 0;
constexpr int notRegistered = 1;

int pushCallbackStatus(lua_State* state, int status)
{
    lua_pushinteger(state, lua_Integer(status));
    return 1;
}

cp::Shield* shieldOf(lua_State* state)
{
    return checkEntity(state, 1).tryGet<cp::Shield>();
}

// The callback and function names at positions 2 and 3, the function read first.
struct CallbackNames
{
    std::string callback;
    std::string function;
};

CallbackNames callbackNamesOf(lua_State* state)
{
    // The braces below evaluate from left to right, so the function name needs this earlier
    // statement to be read first.
    std::string function = getString(state, 3);
    return {getString(state, 2), std::move(function)};
}

int damageShield(lua_State* state)
{
    cp::Shield* shield = shieldOf(state);
    // Read before the amount: if both arguments are wrong, the error is about position 3.
    const int damageType = getInt(state, 3);
    const double amount = getDouble(state, 2);
    if (shield != nullptr)
        shield->damage(amount, damageType);
    return 0;
}

int healShield(lua_State* state)
{
    cp::Shield* shield = shieldOf(state);
    const double amount = getDouble(state, 2);
    // A negative amount is passed on unchanged, so -50 lowers the durability by 50, down to the
    // limit.
    if (shield != nullptr)
        shield->heal(amount);
    return 0;
}

int changeShield(lua_State* state)
{
    return healShield(state);
}

int isInsideShield(lua_State* state)
{
    const cp::Shield* shield = shieldOf(state);
    const glm::vec3 point = *checkUserObject<vec3>(state, 2);
    if (shield == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    return pushTruth(state, shield->isInside(point));
}

int registerCallback(lua_State* state)
{
    cp::ScriptCallback* sender = checkEntity(state, 1).tryGet<cp::ScriptCallback>();
    const CallbackNames names = callbackNamesOf(state);
    Script* script = ScriptIndex::getScript(state);
    if (sender == nullptr || script == nullptr)
        return pushCallbackStatus(state, notRegistered);
    // Just a GameScript has a scene to compare; other scripts are registered without that test.
    auto* gameScript = dynamic_cast<GameScript*>(script);
    if (gameScript == nullptr)
    {
        // The qualified name selects the base class's version, which takes a plain Script.
        sender->CallbackSender::registerCallback(names.callback, names.function, script);
        return pushCallbackStatus(state, registered);
    }
    // A callback never crosses scenes; the sender would refuse the script.
    if (sender->scene != nullptr && gameScript->scene != nullptr && gameScript->scene != sender->scene)
        return pushCallbackStatus(state, notRegistered);
    // Reached as well when either scene is null; two different scenes are what the test above
    // refuses.
    sender->registerCallback(names.callback, names.function, gameScript);
    return pushCallbackStatus(state, registered);
}

int unregisterCallback(lua_State* state)
{
    cp::ScriptCallback* sender = checkEntity(state, 1).tryGet<cp::ScriptCallback>();
    const CallbackNames names = callbackNamesOf(state);
    if (sender == nullptr)
        return pushCallbackStatus(state, notRegistered);
    // The status tells that a sender exists, not that a matching registration was found.
    sender->unregisterCallback(names.callback, names.function, ScriptIndex::getScript(state));
    return pushCallbackStatus(state, registered);
}

} // namespace entityShields
