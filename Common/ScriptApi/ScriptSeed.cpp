/*
 * Gives Lua scripts a 64-bit value that is kept as unsigned bits and read as a signed number. A
 * script call arrives on the Lua stack, a binding function checks the object at position 1, calls
 * the matching ScriptSeed method, and pushes the answer; arithmetic leaves its operands alone and
 * pushes a new object. Sums, products and negation work on the unsigned bits, while comparison,
 * division and text go through signedValue. The namespace-scope registrars hook the functions up
 * to seedInfo as they are initialised, so seedInfo has to be defined before them.
 */
#include "ScriptSeed.h"

#include "Persistence/SeedEncoding.h"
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
#include "Scripting/ScriptValue.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/SaturatingTruncation.h"

#include <lua.hpp>
#include <stdexcept>

using namespace Scripting;

namespace
{

// Saturates before the cast, because converting a double outside the integer's range is undefined
// in C++. For example -1.5 becomes -1, stored as 2^64 - 1.
uint64_t bitsOf(double number)
{
    return static_cast<uint64_t>(saturatingTruncation<int64_t>(number));
}

// Unsigned arithmetic wraps by definition; the signed form of these
// operations would overflow into undefined behaviour.
uint64_t bitsOf(int32_t operand)
{
    // A negative operand becomes its two's complement bits: -7 turns into 2^64 - 7, so adding it
    // takes 7 away modulo 2^64.
    return static_cast<uint64_t>(static_cast<int64_t>(operand));
}

// Lua reduces the result of a comparison metamethod to a boolean and counts 0 as true, so false
// has to be nil and not 0.
ScriptValue comparisonAnswer(bool answer)
{
    return answer ? ScriptValue(1) : ScriptValue();
}

} // namespace

ScriptSeed::ScriptSeed(double number) : Seed(bitsOf(number))
{
}

int64_t ScriptSeed::signedValue() const
{
    return static_cast<int64_t>(value);
}

double ScriptSeed::getValue() const
{
    // The double has 53 significant bits, so 2^53 + 1 reads as 2^53. Writing a value that was just
    // read can therefore change a large seed; toString gives the exact digits.
    return static_cast<double>(signedValue());
}

void ScriptSeed::setValue(double number)
{
    value = bitsOf(number);
}

std::string ScriptSeed::toString() const
{
    return std::to_string(signedValue());
}

ScriptValue ScriptSeed::equals(const ScriptSeed& other) const
{
    return comparisonAnswer(signedValue() == other.signedValue());
}

// The order is that of the signed numbers: the bits 2^64 - 1 stand for -1 and sort below 0, where
// an unsigned comparison would put them last.
ScriptValue ScriptSeed::less(const ScriptSeed& other) const
{
    return comparisonAnswer(signedValue() < other.signedValue());
}

ScriptValue ScriptSeed::lessOrEqual(const ScriptSeed& other) const
{
    return comparisonAnswer(signedValue() <= other.signedValue());
}

ScriptSeed ScriptSeed::plus(int32_t operand) const
{
    // With the value 5 and the operand -7 the sum is 5 + (2^64 - 7) = 2^64 - 2, which signedValue
    // reads as -2.
    return ScriptSeed(Seed(value + bitsOf(operand)));
}

ScriptSeed ScriptSeed::minus(int32_t operand) const
{
    return ScriptSeed(Seed(value - bitsOf(operand)));
}

ScriptSeed ScriptSeed::times(int32_t operand) const
{
    // The low 64 bits of a product are the same for signed and unsigned factors: -2 times 3 gives
    // 2^64 - 6, read as -6.
    return ScriptSeed(Seed(value * bitsOf(operand)));
}

ScriptSeed ScriptSeed::negated() const
{
    return ScriptSeed(Seed(0 - value));
}

ScriptSeed ScriptSeed::dividedBy(int32_t divisor) const
{
    // Integer division by zero is undefined in C++, so native callers get an exception here.
    // Scripts are stopped earlier, in seedDivision.
    if (divisor == 0)
        throw std::domain_error("division by zero");
    // The one quotient beyond the range: the smallest value by -1.
    if (divisor == -1)
        return negated();
    // Division is the one operation here that needs signed operands: -7 / 2 gives -3, while
    // dividing the unsigned bits would give 2^63 - 4.
    return ScriptSeed(Seed(static_cast<uint64_t>(signedValue() / divisor)));
}

void ScriptSeed::serialize(IOutDataStream& stream) const
{
    // The cast to the Seed base selects its stream form, so nothing of the UserObject part is
    // stored.
    stream << static_cast<const Seed&>(*this);
}

void ScriptSeed::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Seed&>(*this);
}

int Scripting::push(lua_State* state, const Seed& seed)
{
    return pushNew<ScriptSeed>(state, seed);
}

namespace
{

ScriptTypeInfo seedInfo("Seed", "Vantrel.ScriptSeed", sizeof(ScriptSeed), {"", guardedConstructor<ScriptSeed>},
                        {"", collectUserObject<ScriptSeed>});
UserObjectMaker<ScriptSeed> seedMaker;

// Arguments start at position 2, so a stack of fewer than two values means that none was given. An
// explicit nil does count as an argument and goes through getDouble, which also ends in 0.
int newSeed(lua_State* state)
{
    const double number = lua_gettop(state) < 2 ? 0.0 : getDouble(state, 2);
    pushUserObject(state, std::make_unique<ScriptSeed>(number), seedInfo, PlacedBy::luaConstructor);
    return 1;
}

int seedToString(lua_State* state)
{
    // Lua copies the text during the call, so the temporary string may die at the end of this
    // statement.
    lua_pushstring(state, checkUserObject<ScriptSeed>(state, 1)->toString().c_str());
    return 1;
}

using SeedOperation = ScriptSeed (ScriptSeed::*)(int32_t) const;

// The operation is a template argument, so each instantiation is a plain function that Lua can
// call, with no state to carry along.
template <SeedOperation operation> int seedArithmetic(lua_State* state)
{
    const ScriptSeed& seed = *checkUserObject<ScriptSeed>(state, 1);
    return pushNew<ScriptSeed>(state, (seed.*operation)(getInt(state, 2)));
}

// A zero divisor is the script's mistake: it ends the script call with a
// traceback instead of the native exception's bare text.
int seedDivision(lua_State* state)
{
    const ScriptSeed& seed = *checkUserObject<ScriptSeed>(state, 1);
    const int32_t divisor = getInt(state, 2);
    // The test comes after the conversion to int32_t, so 0.5, truncated to 0, and 2^32, whose low
    // 32 bits are 0, count as zero too.
    if (divisor == 0)
        throwError(state, "division by zero");
    return pushNew<ScriptSeed>(state, seed.dividedBy(divisor));
}

int seedNegation(lua_State* state)
{
    return pushNew<ScriptSeed>(state, checkUserObject<ScriptSeed>(state, 1)->negated());
}

using SeedComparison = ScriptValue (ScriptSeed::*)(const ScriptSeed&) const;

// These three comparisons cover all of Lua's operators: a > b is run as b < a, a >= b as b <= a,
// and ~= as the negation of ==.
template <SeedComparison comparison> int compareSeeds(lua_State* state)
{
    const ScriptSeed& left = *checkUserObject<ScriptSeed>(state, 1);
    const ScriptSeed& right = *checkUserObject<ScriptSeed>(state, 2);
    pushValue(state, (left.*comparison)(right));
    return 1;
}

// Returns true with one value pushed, or false with the stack untouched for a key it does not
// know. The names are hashed at compile time, so two cases with equal hashes would not compile.
bool readSeedProperty(lua_State* state, ScriptSeed& seed, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("value"):
        lua_pushnumber(state, lua_Number(seed.getValue()));
        return true;
    case stringHashOf("int32"):
        // The cast settles the sign before the value widens: the bits 0xFFFFFFFF reach Lua as -1.
        lua_pushinteger(state, lua_Integer(static_cast<int32_t>(seed.toInt())));
        return true;
    default:
        return false;
    }
}

// For an assignment Lua passes the object, the key and the new value, hence position 3. The key
// int32 is derived from the value and is refused here.
bool writeSeedProperty(lua_State* state, ScriptSeed& seed, uint32_t key)
{
    if (key != stringHashOf("value"))
        return false;
    seed.setValue(getDouble(state, 3));
    return true;
}

const auto seedIndex = indexProperty<ScriptSeed, readSeedProperty>;
const auto seedNewIndex = newIndexProperty<ScriptSeed, writeSeedProperty>;

ScriptConstructorRegistrar seedConstructor(seedInfo, {"", guardedConstructor<ScriptSeed, newSeed>});
ScriptMethodRegistrar seedText(seedInfo, {"__tostring", seedToString});
ScriptMethodRegistrar seedAdd(seedInfo, {"__add", seedArithmetic<&ScriptSeed::plus>});
ScriptMethodRegistrar seedSubtract(seedInfo, {"__sub", seedArithmetic<&ScriptSeed::minus>});
ScriptMethodRegistrar seedMultiply(seedInfo, {"__mul", seedArithmetic<&ScriptSeed::times>});
ScriptMethodRegistrar seedDivide(seedInfo, {"__div", seedDivision});
ScriptMethodRegistrar seedNegate(seedInfo, {"__unm", seedNegation});
ScriptMethodRegistrar seedEqual(seedInfo, {"__eq", compareSeeds<&ScriptSeed::equals>});
ScriptMethodRegistrar seedLess(seedInfo, {"__lt", compareSeeds<&ScriptSeed::less>});
ScriptMethodRegistrar seedLessOrEqual(seedInfo, {"__le", compareSeeds<&ScriptSeed::lessOrEqual>});
ScriptGetterRegistrar seedGetter(seedInfo, {"__index", seedIndex}, seedIndex);
ScriptSetterRegistrar seedSetter(seedInfo, {"__newindex", seedNewIndex}, seedNewIndex);
// Objects in one source file are initialised in the order of their definitions, so this closing
// entry is registered after the others. New registrars belong above it.
ScriptMethodRegistrar seedEnd(seedInfo, scriptMethodsEnd);

// Global functions.

int newSeedFromText(lua_State* state)
{
    // A global function has its first argument at position 1, unlike the constructor, whose
    // arguments start at 2.
    return push(state, Seed(getString(state, 1)));
}

// Defined before the registrar that receives it, so it is filled by then. The list has no null
// entry at its end; readers have to go by the vector's size.
const std::vector<luaL_Reg> seedFunctions = {{"SeedStr", newSeedFromText}};

ScriptAPITypeRegistrar<ScriptSeed> seedInScripts(ScriptAPILayer::Default, 12);
ScriptAPIFunctionsRegistrar seedFunctionsInScripts(ScriptAPILayer::Default, 4, seedFunctions);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptSeed>()
{
    return &seedInfo;
}

const std::vector<luaL_Reg>& seedScriptFunctions()
{
    return seedFunctions;
}
