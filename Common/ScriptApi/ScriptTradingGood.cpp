/*
 * Carries trading goods between native code and scripts as independent copies with four texts and
 * two single-precision numbers. A good enters Lua through the constructor, which reads its values
 * from the stack, or through push; scripts then read and write its fields by key, or turn it into
 * one line of text. Saving and loading hand over to the stream form of the TradingGood base.
 * tradingGoodInfo is shared by the constructor, the registrars and scriptTypeInfo, and is defined
 * ahead of the registrars for that reason.
 */
#include "ScriptTradingGood.h"

#include "Persistence/GameValueEncoding.h"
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
#include "Utilities/Format.h"

#include <lua.hpp>
#include <memory>
#include <string>

// The cast to the TradingGood base selects the good's own stream operator. deserialize must use
// the same form, or stored goods could not be read back.
void ScriptTradingGood::serialize(IOutDataStream& stream) const
{
    stream << static_cast<const TradingGood&>(*this);
}

void ScriptTradingGood::deserialize(IInDataStream& stream)
{
    stream >> static_cast<TradingGood&>(*this);
}

// Scripts work on the copy made here; the native good passed in does not follow their changes.
int Scripting::push(lua_State* state, const TradingGood& good)
{
    return Scripting::pushNew<ScriptTradingGood>(state, good);
}

namespace
{

ScriptTypeInfo tradingGoodInfo("TradingGood", "Vantrel.ScriptTradingGood", sizeof(ScriptTradingGood),
                               {"", Scripting::guardedConstructor<ScriptTradingGood>},
                               {"", Scripting::collectUserObject<ScriptTradingGood>});
UserObjectMaker<ScriptTradingGood> tradingGoodMaker;

// All six values, read in order, once any value is given.
TradingGood tradingGoodArguments(lua_State* state)
{
    // Collected in a local good, so when an argument fails the values read so far are dropped with
    // it. Positions 2 to 7 match the order of the script's arguments, and changing the order here
    // changes the script interface.
    TradingGood good;
    good.name = Scripting::getString(state, 2);
    good.plural = Scripting::getString(state, 3);
    good.description = Scripting::getString(state, 4);
    good.icon = Scripting::getString(state, 5);
    good.price = Scripting::getFloat(state, 6);
    good.size = Scripting::getFloat(state, 7);
    return good;
}

int newTradingGood(lua_State* state)
{
    // TradingGood("Ore") already has a stack of two values, so it takes the full form and fails at
    // position 3, where the plural is missing.
    const TradingGood good = lua_gettop(state) < 2 ? TradingGood() : tradingGoodArguments(state);
    Scripting::pushUserObject(state, std::make_unique<ScriptTradingGood>(good), tradingGoodInfo,
                              Scripting::PlacedBy::luaConstructor);
    return 1;
}

// Passes the length along, so texts with zero bytes inside are kept whole; lua_pushstring would
// stop at the first one. Lua makes its own copy, so the string need not outlive the call.
void pushTradingGoodText(lua_State* state, const std::string& text)
{
    lua_pushlstring(state, text.data(), text.size());
}

int tradingGoodToString(lua_State* state)
{
    const ScriptTradingGood& good = *Scripting::checkUserObject<ScriptTradingGood>(state, 1);
    // With the texts Ore, Ores, Raw and ore, price 12.5 and size 1, this gives: Ore, Ores, 'Raw',
    // ore, price: 12.500000, size: 1.000000.
    const std::string text = ut::format("%s, %s, '%s', %s, price: %f, size: %f", good.name, good.plural,
                                        good.description, good.icon, double(good.price), double(good.size));
    pushTradingGoodText(state, text);
    return 1;
}

// Returning true promises one pushed value. On false nothing has been pushed, and the caller
// treats the key as not readable.
bool readTradingGoodProperty(lua_State* state, ScriptTradingGood& good, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("name"):
        pushTradingGoodText(state, good.name);
        return true;
    case stringHashOf("plural"):
        pushTradingGoodText(state, good.plural);
        return true;
    case stringHashOf("description"):
        pushTradingGoodText(state, good.description);
        return true;
    case stringHashOf("icon"):
        pushTradingGoodText(state, good.icon);
        return true;
    case stringHashOf("price"):
        // Widened from single precision, so a price written as 0.1 reads back as about 0.100000001
        // and does not equal 0.1 in Lua.
        lua_pushnumber(state, lua_Number(good.price));
        return true;
    case stringHashOf("size"):
        lua_pushnumber(state, lua_Number(good.size));
        return true;
    default:
        return false;
    }
}

// Takes the same six keys as the read function, so a new field needs a case in both, and in
// tradingGoodArguments if the constructor is to set it.
bool writeTradingGoodProperty(lua_State* state, ScriptTradingGood& good, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("name"):
        // The new text is read before the assignment, so a value that cannot be read as text
        // leaves the old name in place.
        good.name = Scripting::getString(state, 3);
        return true;
    case stringHashOf("plural"):
        good.plural = Scripting::getString(state, 3);
        return true;
    case stringHashOf("description"):
        good.description = Scripting::getString(state, 3);
        return true;
    case stringHashOf("icon"):
        good.icon = Scripting::getString(state, 3);
        return true;
    case stringHashOf("price"):
        good.price = Scripting::getFloat(state, 3);
        return true;
    case stringHashOf("size"):
        good.size = Scripting::getFloat(state, 3);
        return true;
    default:
        return false;
    }
}

const auto tradingGoodIndex = Scripting::indexProperty<ScriptTradingGood, readTradingGoodProperty>;
const auto tradingGoodNewIndex = Scripting::newIndexProperty<ScriptTradingGood, writeTradingGoodProperty>;

ScriptConstructorRegistrar
    tradingGoodConstructor(tradingGoodInfo, {"", Scripting::guardedConstructor<ScriptTradingGood, newTradingGood>});
ScriptMethodRegistrar tradingGoodText(tradingGoodInfo, {"__tostring", tradingGoodToString});
ScriptGetterRegistrar tradingGoodGetter(tradingGoodInfo, {"__index", tradingGoodIndex}, tradingGoodIndex);
ScriptSetterRegistrar tradingGoodSetter(tradingGoodInfo, {"__newindex", tradingGoodNewIndex}, tradingGoodNewIndex);
// Closes the list of entries, so further registrars for this type go above it.
ScriptMethodRegistrar tradingGoodEnd(tradingGoodInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptTradingGood> tradingGoodInScripts(ScriptAPILayer::Common, 4);

} // namespace

// Returns the address of the one static description, which stays the same for the whole run.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptTradingGood>()
{
    return &tradingGoodInfo;
}
