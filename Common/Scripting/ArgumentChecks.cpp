/*
 * Converts values on the Lua stack to native ones and refuses those that do not fit. The plain,
 * table and typed readers each look at the Lua type first and convert only afterwards, so a
 * refused value is never changed. The functions in detail are the parts of checkUserObject that
 * need no template: it reads the object, casts it, and then calls either refuseClass or
 * requireValid. Except for a wrong argument count in getValues, errors leave through throwError.
 */
#include "ArgumentChecks.h"

#include "UserObjectStorage.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Format.h"

#include <cmath>
#include <cxxabi.h>
#include <lua.hpp>
#include <memory>
#include <stdexcept>

namespace Scripting
{

namespace
{

// Deeper tables are refused: a table that holds itself would never end.
constexpr int maximumTableDepth = 200;

// Lua's own name of the value's type ("userdata" for both kinds of userdata).
std::string luaTypeName(lua_State* state, int position)
{
    return lua_typename(state, lua_type(state, position));
}

// The readable name of a class, as the compiler knows it.
std::string runTimeTypeName(const std::type_info& type)
{
    // A status of 0 means the name was demangled. Otherwise the raw name from the type information
    // is used, so there is some text for the message in any case. The buffer comes from malloc,
    // hence std::free as its deleter.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (!name.empty() && name.front() == '*')
        name.erase(0, 1);
    return name;
}

// The type tag of the value's metatable, left on the stack with the
// metatable; empty when there is none.
std::string typeTag(lua_State* state, int position)
{
    if (lua_getmetatable(state, position) == 0)
        return "";
    lua_pushliteral(state, "__vantreltype");
    // A raw read, so that an __index on the metatable itself cannot run or supply a tag.
    lua_rawget(state, -2);
    const char* tag = lua_tostring(state, -1);
    return tag != nullptr ? tag : "";
}

bool isAboveTop(lua_State* state, int position)
{
    // With two values on the stack, positions 3, 0 and -3 count as absent, while 2 and -2 are
    // present. Pseudo-indices, at or below LUA_REGISTRYINDEX, name no stack slot and are let
    // through. Lua must not be asked about an absent position below the frame, so this test comes
    // before lua_type.
    const int top = lua_gettop(state);
    return position == 0 || position > top || (position < 0 && position > LUA_REGISTRYINDEX && -position > top);
}

ScriptValue readPlainValue(lua_State* state, int position)
{
    if (isAboveTop(state, position))
        return {};
    switch (lua_type(state, position))
    {
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        // Lua answers an int here, so the value is stored as 0 or 1 and not as a bool.
        return lua_toboolean(state, position);
    case LUA_TNUMBER:
        return lua_tonumberx(state, position, nullptr);
    case LUA_TSTRING:
        return std::string(lua_tostring(state, position));
    case LUA_TUSERDATA:
        // Userdata made by other code has no slot and falls through to the error below.
        if (UserObject** slot = findUserObjectSlot(state, position))
            return *slot;
        break;
    default:
        break;
    }
    throwError(state,
               ut::format("invalid type '%s' at stack position %i", detail::typeText(state, position), position));
}

ScriptTable readTable(lua_State* state, int position, int depth);

ScriptTableValue readTableValue(lua_State* state, int position, int depth)
{
    // The depth grows by one for each table entered. getTableValue passes 0 and getTable starts at
    // 1, so the outermost table has depth 1 either way; depth 200 is still read and 201 is
    // refused.
    if (!isAboveTop(state, position) && lua_type(state, position) == LUA_TTABLE)
        return readTable(state, position, depth + 1);
    return readPlainValue(state, position);
}

ScriptTable readTable(lua_State* state, int position, int depth)
{
    // The key, the value, and what reading a user object pushes.
    if (depth > maximumTableDepth || lua_checkstack(state, 4) == 0)
        throwError(state,
                   ut::format("table nested deeper than %i levels at stack position %i", maximumTableDepth, position));
    // The pushes below would shift a negative position: a nested table at -1 would become -2 once
    // the nil is pushed.
    const int table = lua_absindex(state, position);
    ScriptTable result;
    // A nil key asks lua_next for the first pair.
    lua_pushnil(state);
    while (lua_next(state, table) != 0)
    {
        // lua_next needs the key unchanged to find its successor. Reading it is harmless, because
        // lua_tostring is called only on real strings and so never turns a number key into text in
        // place.
        ScriptTableValue key = readTableValue(state, -2, depth);
        result.insert_or_assign(std::move(key), readTableValue(state, -1, depth));
        // Removes the value and leaves the key, which the next lua_next call takes off the stack.
        lua_pop(state, 1);
    }
    return result;
}

} // namespace

int checkArgumentCount(lua_State* state, int position, const std::string& typeName)
{
    const int top = lua_gettop(state);
    if (top < position)
        throwError(state, "not enough arguments, expected a value of type '" + typeName + "' at stack position " +
                              std::to_string(position));
    return top;
}

ScriptValue getValue(lua_State* state, int position)
{
    return readPlainValue(state, position);
}

ScriptTableValue getTableValue(lua_State* state, int position)
{
    return readTableValue(state, position, 0);
}

ScriptTable getTable(lua_State* state, int position)
{
    checkArgumentCount(state, position, "table");
    if (lua_type(state, position) != LUA_TTABLE)
        throwError(state, ut::format("invalid type '%s' at stack position %i, expected table",
                                     detail::typeText(state, position), position));
    return readTable(state, position, 1);
}

bool getBool(lua_State* state, int position)
{
    // A missing argument is refused here, whereas an explicit nil reads as false below.
    checkArgumentCount(state, position, "bool");
    switch (lua_type(state, position))
    {
    case LUA_TNIL:
        return false;
    case LUA_TBOOLEAN:
        return lua_toboolean(state, position) != 0;
    // NaN fails the comparison and therefore reads as false.
    case LUA_TNUMBER:
        // Truncated toward zero: 0.5 is false, -1 true.
        return std::fabs(lua_tonumberx(state, position, nullptr)) >= 1.0;
    default:
        throwError(state, ut::format("invalid type '%s' at stack position %i, expected boolean",
                                     luaTypeName(state, position), position));
    }
}

std::string getString(lua_State* state, int position)
{
    checkArgumentCount(state, position, "string");
    const int type = lua_type(state, position);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        throwError(state, ut::format("invalid type '%s' at stack position %i, expected string",
                                     luaTypeName(state, position), position));
    // A copy, so that a number is not turned into a string in place.
    lua_pushvalue(state, position);
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    // Built with the length, so zero bytes inside the text are kept. The copy has to be made
    // before the pop, after which Lua may free the string.
    std::string result(text, length);
    lua_pop(state, 1);
    return result;
}

std::vector<ScriptValue> getValues(lua_State* state, int expectedCount, const std::string& functionName)
{
    const int top = lua_gettop(state);
    if (expectedCount != -1 && expectedCount != top)
        throw std::invalid_argument(printTraceback(state) + "Script function '" + functionName + "' expected " +
                                    std::to_string(expectedCount) + " arguments but received " + std::to_string(top) +
                                    ".");
    std::vector<ScriptValue> values;
    values.reserve(std::size_t(top));
    // A nil argument keeps its place as an empty value, so the argument at position n is found at
    // index n - 1.
    for (int position = 1; position <= top; ++position)
        values.push_back(readPlainValue(state, position));
    return values;
}

namespace detail
{

std::string typeText(lua_State* state, int position)
{
    switch (lua_type(state, position))
    {
    case LUA_TNIL:
        return "nil";
    case LUA_TBOOLEAN:
        return "boolean";
    case LUA_TLIGHTUSERDATA:
        return "light user data";
    case LUA_TNUMBER:
        return "number";
    case LUA_TSTRING:
        return "string";
    case LUA_TTABLE:
        return "table";
    case LUA_TFUNCTION:
        return "function";
    case LUA_TUSERDATA:
        return "user data";
    case LUA_TTHREAD:
        return "thread";
    default:
        return "";
    }
}

UserObject& readUserObject(lua_State* state, int position, const std::string& typeName)
{
    checkArgumentCount(state, position, typeName);
    if (lua_isnil(state, position))
        throwError(state, ut::format("invalid argument 'nil' at stack position %i, expected '%s'", position, typeName));
    // The userdata holds a pointer to the object. A null slot means the value is no user object at
    // all; a slot that holds null means the object is gone, which gets a different message.
    UserObject** slot = findUserObjectSlot(state, position);
    if (slot == nullptr)
        throwError(state, ut::format("invalid type '%s' at stack position %i, expected '%s'",
                                     luaTypeName(state, position), position, typeName));
    if (*slot == nullptr)
        throwError(state, ut::format("invalid userobject of type %s at stack position %i", typeName, position));
    return **slot;
}

void refuseClass(lua_State* state, int position, const std::string& typeName, const UserObject& object,
                 const std::type_info& expected, const std::string& castError)
{
    // The tag from the metatable is the name scripts know, so it is preferred to the C++ class
    // name. What typeTag leaves on the stack does not matter, because this function always ends in
    // throwError.
    std::string actualType = typeTag(state, position);
    if (actualType.empty())
        actualType = runTimeTypeName(typeid(object));
    consoleLog << "actual type: " << runTimeTypeName(typeid(object)) << std::endl;
    consoleLog << "couldn't be casted to: " << runTimeTypeName(expected) << std::endl;
    throwError(state, ut::format("error: %s invalid type '%s' at stack position %i, expected '%s'", castError,
                                 actualType, position, typeName));
}

void requireValid(lua_State* state, int position, const std::string& typeName, const UserObject& object)
{
    // Runs after the cast, so an object that is both of the wrong class and invalid is reported
    // for its class.
    if (!object.valid())
        throwError(state, ut::format("invalid userobject of type %s at stack position %i", typeName, position));
}

} // namespace detail

} // namespace Scripting
