/*
 * Computes repeatable hashes of three integers or of a text, for native callers and for Lua. The
 * script wrappers fetch arguments and convert results while the native functions do the hashing,
 * so both sides agree, except that makeHash64 reaches Lua as a rounded double. The integer mix
 * adds and multiplies in uint32_t, where overflow wraps.
 */
#include "ScriptHashFunctions.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptAPIContents.h"
#include "Utilities/CityHash.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

// The sign-copying shift of the 32-bit pattern; C++20 defines the signed
// shift as arithmetic and the conversions as modular, so no step overflows.
uint32_t shiftRightKeepingSign(uint32_t k, int bits)
{
    // For example, 0x80000000 shifted by 4 gives 0xF8000000, where an unsigned shift would give
    // 0x08000000.
    return uint32_t(int32_t(k) >> bits);
}

std::string_view upToFirstZeroByte(std::string_view text)
{
    // Without a zero byte, find returns npos and substr keeps the whole text. A text that starts
    // with a zero byte hashes as the empty text.
    return text.substr(0, text.find('\0'));
}

} // namespace

uint32_t fastHashMix(uint32_t k)
{
    // Zero maps to zero: this line gives 0xFFFFFFFF, the sign-copying shift by 12 gives the same
    // pattern, and their xor is 0, which the remaining steps keep. So makeFastHash(0, 0, 0) is 0.
    k = (k << 15) + ~k;
    k ^= shiftRightKeepingSign(k, 12);
    k *= 5u;
    k ^= shiftRightKeepingSign(k, 4);
    k *= 2057u;
    k ^= shiftRightKeepingSign(k, 16);
    return k;
}

int32_t makeFastHash(int32_t x, int32_t y, int32_t z)
{
    const uint32_t mixedY = fastHashMix(uint32_t(y));
    const uint32_t mixedX = fastHashMix(uint32_t(x) + mixedY);
    return int32_t(fastHashMix(uint32_t(z) + mixedX));
}

int32_t makeHash32(std::string_view text)
{
    const std::string_view bytes = upToFirstZeroByte(text);
    return int32_t(city::CityHash32(bytes.data(), bytes.size()));
}

int64_t makeHash64(std::string_view text)
{
    const std::string_view bytes = upToFirstZeroByte(text);
    return int64_t(city::CityHash64WithSeed(bytes.data(), bytes.size(), 0));
}

namespace
{

int scriptFastHash(lua_State* state)
{
    // Separate statements fix the reading order; written as call arguments, their order would be
    // unspecified in C++.
    const int32_t z = getInt(state, 3);
    const int32_t y = getInt(state, 2);
    const int32_t x = getInt(state, 1);
    lua_pushinteger(state, lua_Integer(makeFastHash(x, y, z)));
    return 1;
}

int scriptHash32(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(makeHash32(getString(state, 1))));
    return 1;
}

int scriptHash64(lua_State* state)
{
    // Rounding can make different hashes equal in Lua: 9007199254740993 becomes 9007199254740992.
    lua_pushnumber(state, lua_Number(makeHash64(getString(state, 1))));
    return 1;
}

const std::vector<luaL_Reg> hashFunctions = {
    {"makeFastHash", scriptFastHash}, {"makeHash32", scriptHash32}, {"makeHash64", scriptHash64}};

// Must stay below hashFunctions: static objects of one file are built from top to bottom, and this
// constructor takes the finished list.
ScriptAPIFunctionsRegistrar hashFunctionsInScripts(ScriptAPILayer::Default, 5, hashFunctions);

} // namespace

const std::vector<luaL_Reg>& hashScriptFunctions()
{
    return hashFunctions;
}
