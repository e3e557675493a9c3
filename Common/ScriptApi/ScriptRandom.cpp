/*
 * Lets scripts draw random numbers, truth values, vectors and seeds from a generator object that
 * they own. The Lua functions find the generator at position 1, hand the optional arguments on as
 * script values, and the C++ methods choose the form of the draw by which values are nil. Each
 * draw advances the generator inside the script's own object, so the order of calls decides the
 * results. Reseeding restarts that same object in place.
 */
#include "ScriptRandom.h"

#include "ScriptApi/ScriptSeed.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/TruthValue.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

// The first value decides first: when it is nil the second is not looked at, so getInt(nil, 5)
// draws a raw value just as getInt() does.
int32_t ScriptRandom::getInt(const ScriptValue& first, const ScriptValue& second)
{
    // Going through uint32_t keeps the low 32 bits, which are then read as signed: low bits
    // FFFFFFFF give -1.
    if (isNil(first))
        return static_cast<int32_t>(static_cast<uint32_t>(random.next()));
    if (isNil(second))
        return random.getInt(toInt(first));
    // Both conversions finish before the draw, so one that throws leaves the generator where it
    // was. Which of the two runs first is not fixed.
    return random.getInt(toInt(first), toInt(second));
}

// Chooses its form as getInt does: no first value gives the default range, a first value alone is
// the far end, and two values are the ends.
float ScriptRandom::getFloat(const ScriptValue& first, const ScriptValue& second)
{
    if (isNil(first))
        return random.getFloat();
    if (isNil(second))
        return random.getFloat(toFloat(first));
    return random.getFloat(toFloat(first), toFloat(second));
}

// The tests run from the most specific form to the least, and their order matters: vectors must be
// recognised before anything reaches toFloat.
glm::vec3 ScriptRandom::getVector(const ScriptValue& first, const ScriptValue& second)
{
    const vec3* firstVector = userObjectCast<vec3>(first);
    const vec3* secondVector = userObjectCast<vec3>(second);
    if (firstVector != nullptr && secondVector != nullptr)
        return random.getVector(*firstVector, *secondVector);
    // Whatever stands second here is not a vec3 and is dropped without a conversion, so even an
    // unusable value there raises no error.
    if (firstVector != nullptr)
        return random.getVector(static_cast<const glm::vec3&>(*firstVector));
    // A number followed by a vec3 also lands here, and the vec3 is then given to toFloat.
    if (!isNil(first) && !isNil(second))
        return random.getVector(toFloat(first), toFloat(second));
    if (!isNil(first))
        return random.getVector(toFloat(first));
    // Reached only with a nil first value, so getVector(nil, 2) draws like getVector(2).
    if (!isNil(second))
        return random.getVector(toFloat(second));
    return glm::vec3(0.0f);
}

namespace
{

ScriptTypeInfo randomInfo("Random", "Vantrel.ScriptRandom", sizeof(ScriptRandom),
                          {"", guardedConstructor<ScriptRandom>}, {"", collectUserObject<ScriptRandom>});
UserObjectMaker<ScriptRandom> randomMaker;

int newRandom(lua_State* state)
{
    // The count of positions decides, not the value: Random(nil) has two positions and goes to the
    // seed check instead of getting the default seed.
    auto random = lua_gettop(state) < 2 ? std::make_unique<ScriptRandom>()
                                        : std::make_unique<ScriptRandom>(*checkUserObject<ScriptSeed>(state, 2));
    pushUserObject(state, std::move(random), randomInfo, PlacedBy::luaConstructor);
    return 1;
}

// Returns a reference to the script's object, not a copy; drawing from a copy would repeat the
// same value at each call.
ScriptRandom& randomAt1(lua_State* state)
{
    return *checkUserObject<ScriptRandom>(state, 1);
}

int randomTest(lua_State* state)
{
    ScriptRandom& random = randomAt1(state);
    return pushTruth(state, random.test(getFloat(state, 2)));
}

int randomGetBool(lua_State* state)
{
    return pushTruth(state, randomAt1(state).getBool());
}

int randomGetInt(lua_State* state)
{
    ScriptRandom& random = randomAt1(state);
    lua_pushinteger(state, lua_Integer(random.getInt(getValue(state, 2), getValue(state, 3))));
    return 1;
}

int randomGetFloat(lua_State* state)
{
    ScriptRandom& random = randomAt1(state);
    lua_pushnumber(state, lua_Number(random.getFloat(getValue(state, 2), getValue(state, 3))));
    return 1;
}

int randomGetVector(lua_State* state)
{
    ScriptRandom& random = randomAt1(state);
    return push(state, random.getVector(getValue(state, 2), getValue(state, 3)));
}

int randomGetDirection(lua_State* state)
{
    return push(state, randomAt1(state).getDirection());
}

// Making a seed is itself a draw, so it shifts what the generator gives afterwards.
int randomCreateSeed(lua_State* state)
{
    return push(state, randomAt1(state).createSeed());
}

int randomSetSeed(lua_State* state)
{
    ScriptRandom& random = randomAt1(state);
    // Every script variable that refers to this object sees the restarted sequence, since Lua
    // assigns objects by reference.
    random.setSeed(*checkUserObject<ScriptSeed>(state, 2));
    return 0;
}

ScriptConstructorRegistrar randomConstructor(randomInfo, {"", guardedConstructor<ScriptRandom, newRandom>});
ScriptMethodRegistrar randomTestMethod(randomInfo, {"test", randomTest});
ScriptMethodRegistrar randomGetBoolMethod(randomInfo, {"getBool", randomGetBool});
ScriptMethodRegistrar randomGetIntMethod(randomInfo, {"getInt", randomGetInt});
ScriptMethodRegistrar randomGetFloatMethod(randomInfo, {"getFloat", randomGetFloat});
ScriptMethodRegistrar randomGetVectorMethod(randomInfo, {"getVector", randomGetVector});
ScriptMethodRegistrar randomGetDirectionMethod(randomInfo, {"getDirection", randomGetDirection});
ScriptMethodRegistrar randomCreateSeedMethod(randomInfo, {"createSeed", randomCreateSeed});
ScriptMethodRegistrar randomSetSeedMethod(randomInfo, {"setSeed", randomSetSeed});
// Must stay below the other method registrars, which run in the order in which they are defined
// here.
ScriptMethodRegistrar randomEnd(randomInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptRandom> randomInScripts(ScriptAPILayer::Default, 13);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptRandom>()
{
    return &randomInfo;
}
