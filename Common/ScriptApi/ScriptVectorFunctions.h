// The vector functions of scripts, global in every kind of script:
//   dot(a, b)          the sum of the products of the components
//   cross(a, b)        a new vector; vec3 or dvec3 only
//   normalize(v)       a new vector of length 1, or the zero vector for a zero v
//   normalize_ip(v)    nothing; v itself is normalized, as every variable
//                      holding v sees
//   length(v), length2(v)           the length and the squared length
//   distance(a, b), distance2(a, b) the length (squared) of b - a
// Two arguments must be vectors of one type; vec3 and dvec3 do not mix.
// Arguments that are no vector of a fitting type give no value (nil) and no
// error; a table, function or thread fails "invalid type 'table' at stack
// position 1". Too few arguments fail "not enough arguments, expected 2 or
// more; got offset: 0, stack size: 1" (or 1 or more), without a traceback.
// Float vectors compute in float, double vectors in double.
// Threads: the functions run on the thread of their script.
#pragma once

#include <vector>

struct lua_State;
struct luaL_Reg;

// dot, cross, normalize, normalize_ip, length, length2, distance, distance2.
const std::vector<luaL_Reg>& vectorScriptFunctions();

namespace ScriptVectorFunctions
{

// Sets each function of vectorScriptFunctions as a global of the state.
void registerGlobalFunctions(lua_State* state);

} // namespace ScriptVectorFunctions
