// How bindings read number arguments: the argument count check with the
// native type's name ("not enough arguments, expected a value of type 'int'
// at stack position 3"), then Lua's own conversion, without a type check: a
// number is taken, a string that Lua reads as a number is converted, and any
// other value (nil, a boolean, a table, an object) reads as 0.
//
// The integer readers truncate toward zero (Lua's own integer conversion may
// round) to a 64-bit integer, saturating at its range, and keep its low 32
// bits: 4278190080 and -16777216 give the same bits. NaN reads as 0.
//
// A refusal raises a Scripting::traced_error through throwError. Nothing is
// pushed or popped; the functions run on the thread that runs the state.
#pragma once

struct lua_State;

namespace Scripting
{

int getInt(lua_State* state, int position);
unsigned int getUInt(lua_State* state, int position);
// The number narrowed to single precision.
float getFloat(lua_State* state, int position);
double getDouble(lua_State* state, int position);

} // namespace Scripting
