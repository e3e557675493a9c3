// How native functions called from Lua read their arguments.
//
// Every refusal raises a Scripting::traced_error through throwError: the
// binding that made the check is left at once and the whole call into the
// script ends. Positions are Lua stack positions (1 is the first argument,
// negative ones count from the top). Nothing is pushed or popped on success.
// All functions run on the thread that runs the state and keep no state.
#pragma once

#include "ScriptErrors.h"
#include "ScriptTableValue.h"
#include "ScriptTypeInfo.h"
#include "ScriptValue.h"
#include "UserObject.h"

#include <string>
#include <typeinfo>
#include <vector>

struct lua_State;

namespace Scripting
{

// The number of values on the stack. Refuses a stack with fewer values than
// the position: "not enough arguments, expected a value of type '<type>' at
// stack position <position>". A position of zero or below always passes.
int checkArgumentCount(lua_State* state, int position, const std::string& typeName);

// Checks in this order: count; nil ("invalid argument 'nil' ..."); anything
// but a user object ("invalid type '<Lua type>' ...", also for a userdata
// made by other code); the class, by a dynamic cast, so derived classes pass
// ("error: std::bad_cast invalid type '<actual type>' ...", after two console
// lines naming both classes); UserObject::valid, also false for an object
// that "__gc" has freed ("invalid userobject of type ...").
template <typename T> T* checkUserObject(lua_State* state, int position);
// The same checks, in the same order, with the same messages.
template <typename T> T* getUserObject(lua_State* state, int position);

// Nothing at the position or nil: nil; a boolean: the int 0 or 1; a number:
// its double; a string: its text up to the first zero byte; a user object:
// the UserObject* it holds, not copied and not tested. Refuses light user
// data, tables, functions, threads and other code's userdata with
// "invalid type '<type text>' at stack position <position>".
ScriptValue getValue(lua_State* state, int position);
// As getValue, but a table becomes a ScriptTable (read by getTable).
ScriptTableValue getTableValue(lua_State* state, int position);
// Every pair of the table at the position, nested tables recursively; keys
// that the key order finds equivalent share one entry, holding the first key
// and the value read last. Refuses anything but a table ("invalid type
// '<type text>' at stack position <position>, expected table"); a pair's
// errors name the positions -2 (key) and -1 (value). Tables nested more than
// 200 deep (a table that holds itself, say) are refused as well.
ScriptTable getTable(lua_State* state, int position);
// Nil: false; a boolean: its value; a number: true when it truncates to
// non-zero. Refuses other types: "invalid type '<Lua type>' at stack position
// <position>, expected boolean".
bool getBool(lua_State* state, int position);
// A string, or a number as Lua writes it. Refuses other types: "invalid type
// '<Lua type>' at stack position <position>, expected string".
std::string getString(lua_State* state, int position);

// All arguments of a variadic function, converted as getValue converts them,
// when expectedCount is -1 or the number of values on the stack. Otherwise
// the traceback goes to the log sinks and std::invalid_argument is thrown:
// the traceback, then "Script function '<name>' expected <expected> arguments
// but received <count>.".
std::vector<ScriptValue> getValues(lua_State* state, int expectedCount, const std::string& functionName);

// The steps of the user-object checks that do not depend on the class.
namespace detail
{

// How the value readers name a Lua type they refuse: "nil", "boolean",
// "light user data", "number", "string", "table", "function", "user data",
// "thread", and the empty text for any other type code.
std::string typeText(lua_State* state, int position);

// Count, nil and type checks; a cleared object fails the validity check.
UserObject& readUserObject(lua_State* state, int position, const std::string& typeName);
[[noreturn]] void refuseClass(lua_State* state, int position, const std::string& typeName, const UserObject& object,
                              const std::type_info& expected, const std::string& castError);
void requireValid(lua_State* state, int position, const std::string& typeName, const UserObject& object);

} // namespace detail

template <typename T> T* checkUserObject(lua_State* state, int position)
{
    const std::string& typeName = scriptTypeInfo<T>()->name;
    UserObject& object = detail::readUserObject(state, position, typeName);
    T* result = dynamic_cast<T*>(&object);
    if (result == nullptr)
        detail::refuseClass(state, position, typeName, object, typeid(T), std::bad_cast().what());
    detail::requireValid(state, position, typeName, object);
    return result;
}

template <typename T> T* getUserObject(lua_State* state, int position)
{
    return checkUserObject<T>(state, position);
}

} // namespace Scripting
