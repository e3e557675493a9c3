// The script methods of the Lua type Entity: they attach, find, call and
// remove the scripts of the entity's cp::Scripts component and keep named
// values on it. Each checks the handle at position 1; the registrars stand in
// ScriptEntity.cpp, which keeps the order of all the type's methods.
// "any values" are the values from a position to the top, each read with
// Scripting::getValue (a boolean becomes the int 0 or 1; a table, function or
// thread fails "invalid type '<type>' at stack position <n>").
//   resolveScriptPath(path)        ("string") the path a script file is
//                                  loaded from; fails "script '<path>' not
//                                  found. Tried the following paths:..."
//   invokeFunction(script, function, ...)
//                                  ("string", "string", any values) a status,
//                                  then the function's results: 0 called, 1
//                                  no Scripts component, 3 no script's path
//                                  equals or contains the name, 4 the script
//                                  lacks the function (there is no status 2)
//   addScript(path, ...)           ("string", any values) the new script's
//                                  index; "initialize" gets the values when
//                                  the entity's scripts already run (a script
//                                  attached before they start gets none)
//   addScriptOnce(path, ...)       the index of the running script that the
//                                  path finds, else as addScript
//   removeScript(indexOrPath)      a path exactly as getScripts lists it, or
//                                  an index (a number truncated, a boolean 0
//                                  or 1); anything else fails "expected an int
//                                  or a string for removeScript()"
//   getScripts()                   a table: index -> recorded path
//   getValue(name)                 ("string") the stored value or nil
//   setValue(name, value)          ("string", any value) stores a number or a
//                                  string (a boolean as 0 or 1); nil removes
//                                  the name; an object changes nothing
// Without a Scripts component: nil (getValue, resolveScriptPath, addScript,
// addScriptOnce), the status 1, an empty table, or no effect.
#pragma once

struct lua_State;

namespace entityScripts
{

int resolveScriptPath(lua_State* state);
int invokeFunction(lua_State* state);
int addScript(lua_State* state);
int addScriptOnce(lua_State* state);
int removeScript(lua_State* state);
int getScripts(lua_State* state);
int getValue(lua_State* state);
int setValue(lua_State* state);

} // namespace entityScripts
