// Deterministic hashes for scripts, global in every kind of script:
//   makeFastHash(x, y, z)  ("int" each, only the low 32 bits count) the signed
//                          32-bit mix of the three numbers
//   makeHash32(text)       ("string"; a number is hashed as its text) the
//                          32-bit CityHash of the text, as a signed integer
//   makeHash64(text)       ("string") the 64-bit CityHash of the text with
//                          seed 0, read as a signed 64-bit integer and handed
//                          over as the nearest double: exact only while its
//                          magnitude stays below 2^53
// The text hashes take the bytes up to the first zero byte. Arguments are
// checked from the last position down, so too few name the highest missing
// position.
//
// The same values for native code below. All functions are pure and may run
// on any thread; the Lua functions run on the thread of their script.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct luaL_Reg;

// The one-number mix: shifts, xors and products in 32-bit two's complement,
// right shifts copying the sign bit.
uint32_t fastHashMix(uint32_t k);
// fastHashMix(z + fastHashMix(x + fastHashMix(y))), as a signed number.
int32_t makeFastHash(int32_t x, int32_t y, int32_t z);
// The bytes of the text up to its first zero byte, hashed.
int32_t makeHash32(std::string_view text);
int64_t makeHash64(std::string_view text);

// makeFastHash, makeHash32, makeHash64, in that order.
const std::vector<luaL_Reg>& hashScriptFunctions();
