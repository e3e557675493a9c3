/*
 * Reads Lua arguments as native numbers: the four readers share readNumber and differ in the type
 * name they pass and the final conversion.
 */
#include "NumberArguments.h"

#include "ArgumentChecks.h"
#include "ScriptValue.h"

#include <lua.hpp>

namespace Scripting
{

namespace
{

double readNumber(lua_State* state, int position, const char* typeName)
{
    // Must come first: lua_tonumberx also fails on an absent argument, which would then pass
    // silently as 0.
    checkArgumentCount(state, position, typeName);
    int isNumber = 0;
    const lua_Number number = lua_tonumberx(state, position, &isNumber);
    return isNumber != 0 ? number : 0.0;
}

} // namespace

int getInt(lua_State* state, int position)
{
    // The low 32 bits read as signed: the same bits as the unsigned reader.
    return int(toUInt(ScriptValue(readNumber(state, position, "int"))));
}

unsigned int getUInt(lua_State* state, int position)
{
    // An argument of -1.5 truncates to -1 and gives 4294967295 here, which getInt turns back into
    // -1.
    return toUInt(ScriptValue(readNumber(state, position, "unsigned int")));
}

float getFloat(lua_State* state, int position)
{
    return float(readNumber(state, position, "float"));
}

double getDouble(lua_State* state, int position)
{
    return readNumber(state, position, "double");
}

} // namespace Scripting
