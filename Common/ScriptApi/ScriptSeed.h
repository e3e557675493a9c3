// Seeds in scripts: the Lua type Seed, whose objects each own a copy of a
// Seed, read as a signed 64-bit number, and the global function SeedStr.
//
// Lua name "Seed", metatable "Vantrel.ScriptSeed"; every kind of script has it.
//   Seed(), Seed:new()     0, not the clock: a script's seeds are the same in
//                          every run
//   Seed(n), Seed:new(n)   n ("double") truncated toward zero; a value beyond
//                          the signed 64-bit range takes the nearer end, NaN
//                          and anything but a number (or a string holding one)
//                          give 0
//   tostring(s)            the signed decimal text, "-5"
//   s + n, s - n, s * n    a new Seed; n ("int") truncated toward zero, of which
//                          only the low 32 bits count, read as signed (2^32
//                          adds nothing, a Seed operand reads as 0); the result
//                          wraps around the 64-bit range
//   s / n                  a new Seed, the quotient truncated toward zero; n = 0
//                          fails "division by zero", the smallest value divided
//                          by -1 gives itself
//   -s                     a new Seed; the smallest value stays itself
//   s1 == s2, s1 < s2, s1 <= s2   by the signed values; s2 must be a Seed
//   s.value (read, write)  the signed value as a Lua number (beyond 2^53 it
//                          loses precision); written as Seed(n) reads n
//   s.int32 (read)         the low 32 bits XOR the high 32 bits, read as signed
// The Seed must be the left operand: 2 + s fails the check of position 1.
//
// Global function:
//   SeedStr(text)          ("string") a new Seed of the text's 64-bit hash with
//                          seed 0; a number is taken as its Lua text, so
//                          SeedStr(5) equals SeedStr("5"); anything else fails
//
// Stored form: the 8 bytes of the value, little-endian.
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <string>
#include <vector>

class ScriptTypeInfo;
class ScriptValue;
struct lua_State;
struct luaL_Reg;

class ScriptSeed : public Seed, public UserObject, public Serializable
{
public:
    ScriptSeed() : Seed(uint64_t(0)) {}
    explicit ScriptSeed(const Seed& seed) : Seed(seed) {}
    // Truncated toward zero; beyond the signed 64-bit range the nearer end, NaN 0.
    explicit ScriptSeed(double number);

    int64_t signedValue() const;
    double getValue() const;
    // Takes the number as the constructor from a double does.
    void setValue(double number);
    // The signed decimal text.
    std::string toString() const;

    // Each answers the integer 1 when true and nil when false, the answer of
    // the Lua comparison metamethods.
    ScriptValue equals(const ScriptSeed& other) const;
    ScriptValue less(const ScriptSeed& other) const;
    ScriptValue lessOrEqual(const ScriptSeed& other) const;

    // Wrap around the 64-bit range, as two's complement arithmetic does.
    ScriptSeed plus(int32_t operand) const;
    ScriptSeed minus(int32_t operand) const;
    ScriptSeed times(int32_t operand) const;
    ScriptSeed negated() const;
    // Truncated toward zero; the smallest value divided by -1 gives itself.
    // A divisor of 0 throws std::domain_error "division by zero".
    ScriptSeed dividedBy(int32_t divisor) const;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptSeed>();

// SeedStr.
const std::vector<luaL_Reg>& seedScriptFunctions();

namespace Scripting
{

// A new Seed object holding the seed; returns 1.
int push(lua_State* state, const Seed& seed);

} // namespace Scripting
