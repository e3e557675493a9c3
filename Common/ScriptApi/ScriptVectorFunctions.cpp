/*
 * Provides the global vector functions of scripts, such as dot and normalize. Each binding passes
 * a generic lambda to a dispatcher, which tries the vector types in turn, calls the lambda with
 * the first that fits and returns its number of Lua results. Arguments that fit no type raise no
 * error here and give no result. One static table lists the functions for the layer registrar, for
 * native callers and for direct installation into a state.
 */
#include "ScriptVectorFunctions.h"

#include "ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/NativePush.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptValue.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <lua.hpp>
#include <stdexcept>
#include <string>

using namespace Scripting;

namespace
{

// Thrown as it is: a missing argument of these functions carries no traceback.
void requireArguments(lua_State* state, int count)
{
    const int size = lua_gettop(state);
    // A call of dot with one argument reports "expected 2 or more" and "stack size: 1". Surplus
    // arguments pass and are ignored.
    if (size < count)
        throw std::runtime_error("not enough arguments, expected " + std::to_string(count) +
                                 " or more; got offset: 0, stack size: " + std::to_string(size));
}

// Calls compute with the vector of the first of the types that the value
// holds, and returns its result; 0 (no value) when none fits.
template <typename... Types, typename Compute> int onVector(const ScriptValue& value, Compute compute)
{
    int results = 0;
    // The returned flag is separate from results because a compute that pushes nothing, as in
    // normalizeInPlace, returns 0 and must still end the search. The || fold stops at the first
    // true, so compute runs at most once.
    const auto attempt = [&](auto* vector)
    {
        if (vector == nullptr)
            return false;
        results = compute(*vector);
        return true;
    };
    (attempt(userObjectCast<Types>(value)) || ...);
    return results;
}

// The same for the arguments at positions 1 and 2, which must hold vectors
// of one type.
template <typename... Types, typename Compute> int onVectorPair(lua_State* state, Compute compute)
{
    requireArguments(state, 2);
    const ScriptValue first = getValue(state, 1);
    const ScriptValue second = getValue(state, 2);
    int results = 0;
    // The second parameter takes the first one's pointer type, so both values are tested for the
    // same class. With a vec3 and a dvec3 one pointer is null in every attempt, and the call
    // returns no value.
    const auto attempt = [&](auto* a, decltype(a) b)
    {
        if (a == nullptr || b == nullptr)
            return false;
        results = compute(*a, *b);
        return true;
    };
    (attempt(userObjectCast<Types>(first), userObjectCast<Types>(second)) || ...);
    return results;
}

// The order in which the functions look for a fitting type.
template <typename Compute> int onAnyVector(lua_State* state, Compute compute)
{
    requireArguments(state, 1);
    return onVector<vec3, vec2, vec4, dvec3, dvec2, dvec4>(getValue(state, 1), compute);
}

template <typename Compute> int onAnyVectorPair(lua_State* state, Compute compute)
{
    return onVectorPair<vec3, vec2, vec4, dvec3, dvec2, dvec4>(state, compute);
}

// Gives the glm base without a copy, so that glm's own functions and operators apply to it and
// their results are plain glm vectors that push accepts.
template <typename V> const typename V::Vector& plain(const V& vector)
{
    return vector;
}

int pushNumber(lua_State* state, double number)
{
    lua_pushnumber(state, lua_Number(number));
    return 1;
}

// The vector divided by its length; the zero vector stays zero.
template <typename Vector> Vector normalized(const Vector& vector)
{
    // For (3, 4) the square is 25 and the result (0.6, 0.8). Without the zero test a zero vector
    // would divide 0 by 0 and become NaN. Components so small that their squares underflow to 0
    // also give the zero vector.
    const auto squared = glm::dot(vector, vector);
    if (squared == 0)
        return Vector(0);
    return vector / std::sqrt(squared);
}

int dot(lua_State* state)
{
    // The product is computed in the vectors' own scalar and widened to double only for Lua.
    return onAnyVectorPair(state, [state](const auto& a, const auto& b)
                           { return pushNumber(state, double(glm::dot(plain(a), plain(b)))); });
}

int cross(lua_State* state)
{
    // Only the three-component types are tried, so a pair of vec2 or vec4 gives no value. (1, 0,
    // 0) and (0, 1, 0) give (0, 0, 1).
    return onVectorPair<vec3, dvec3>(state, [state](const auto& a, const auto& b)
                                     { return push(state, glm::cross(plain(a), plain(b))); });
}

int normalize(lua_State* state)
{
    return onAnyVector(state, [state](const auto& v) { return push(state, normalized(plain(v))); });
}

int normalizeInPlace(lua_State* state)
{
    return onAnyVector(state,
                       [](auto& v)
                       {
                           // The right side is complete before the assignment, so no component is
                           // read after it was overwritten. The script's own object changes, and
                           // the 0 below means that the call returns nothing.
                           static_cast<typename std::remove_cvref_t<decltype(v)>::Vector&>(v) = normalized(plain(v));
                           return 0;
                       });
}

int length(lua_State* state)
{
    return onAnyVector(state,
                       [state](const auto& v)
                       {
                           const auto squared = glm::dot(plain(v), plain(v));
                           return pushNumber(state, double(std::sqrt(squared)));
                       });
}

int length2(lua_State* state)
{
    // Leaves out the square root, so (3, 4) gives 25 where length gives 5.
    return onAnyVector(state,
                       [state](const auto& v) { return pushNumber(state, double(glm::dot(plain(v), plain(v)))); });
}

int distance(lua_State* state)
{
    return onAnyVectorPair(state,
                           [state](const auto& a, const auto& b)
                           {
                               // The order of the subtraction does not matter, as the components
                               // are squared: (1, 1) and (4, 5) give the difference (3, 4) and the
                               // distance 5.
                               const auto difference = plain(b) - plain(a);
                               return pushNumber(state, double(std::sqrt(glm::dot(difference, difference))));
                           });
}

int distance2(lua_State* state)
{
    return onAnyVectorPair(state,
                           [state](const auto& a, const auto& b)
                           {
                               const auto difference = plain(b) - plain(a);
                               return pushNumber(state, double(glm::dot(difference, difference)));
                           });
}

// Must stay above the registrar that takes it, since both are set up during static initialization
// in this order.
const std::vector<luaL_Reg> vectorFunctions = {
    {"dot", dot},       {"cross", cross},     {"normalize", normalize}, {"normalize_ip", normalizeInPlace},
    {"length", length}, {"length2", length2}, {"distance", distance},   {"distance2", distance2}};

ScriptAPIFunctionsRegistrar vectorFunctionsInScripts(ScriptAPILayer::Default, 3, vectorFunctions);

} // namespace

// Refers to the static table itself, so callers must not use it before this source file's static
// objects are constructed.
const std::vector<luaL_Reg>& vectorScriptFunctions()
{
    return vectorFunctions;
}

void ScriptVectorFunctions::registerGlobalFunctions(lua_State* state)
{
    // Installs from the same table as the registrar, so both ways give a state the same names.
    setGlobalFunctions(state, vectorFunctions);
}
