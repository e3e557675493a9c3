/*
 * Gives scripts a quad tree of vec2 points and answers range and nearest-point queries on it. The
 * Lua functions read and check their arguments from the stack, with the tree at position 1, and
 * pass them to the C++ methods, whose results go back as pushed values. The tree measures squared
 * distances while its queries take plain radii, so the unlimited search must take a square root
 * between the two. Both nearest searches are built on the circle query and differ in how they
 * choose the radius and settle ties. The static objects near the end publish the type to scripts.
 */
#include "ScriptQuadTree.h"

#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/UserObjectMaker.h"

#include <cmath>
#include <limits>
#include <lua.hpp>
#include <stdexcept>
#include <string>

using namespace Scripting;

namespace
{

// A stored item is its own position, so the tree needs no separate key.
glm::vec2 positionOf(const glm::vec2& point)
{
    return point;
}

// Leaving out the root keeps the order of distances, which is all that comparing needs: (0, 0) and
// (3, 4) give 25, not 5. Take the root before using the result as a radius.
float squaredDistance(const glm::vec2& a, const glm::vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

} // namespace

// The base has no data to work with here, yet it must be built before the body can throw, hence
// the empty bounds.
ScriptQuadTree::ScriptQuadTree() : QuadTree(glm::vec2(0.0f), glm::vec2(0.0f), 0, squaredDistance, positionOf)
{
    throw std::runtime_error("this ScriptQuadTree constructor should never be called");
}

ScriptQuadTree::ScriptQuadTree(const glm::vec2& lower, const glm::vec2& upper, int32_t maxDepth)
    : QuadTree(lower, upper, maxDepth, squaredDistance, positionOf)
{
}

std::vector<glm::vec2> ScriptQuadTree::get(const glm::vec2& center, float radius) const
{
    std::vector<glm::vec2> found;
    collectInSphere(center, radius, found);
    return found;
}

std::optional<glm::vec2> ScriptQuadTree::nearest(const glm::vec2& point) const
{
    std::vector<glm::vec2> candidates;
    // Climbs from the deepest node towards the root and stops at the first node that yields
    // points. An empty tree runs out of parents and leaves the list empty.
    for (const QuadTree* node = findDeepest(point); node != nullptr && candidates.empty(); node = node->parent)
        node->collectAll(candidates);
    if (candidates.empty())
        return std::nullopt;

    // This is just some point of that node, not its nearest, and a neighbouring node may hold a
    // closer one. Its distance bounds the second search: from (0, 0), a first candidate (3, 4) has
    // squared distance 25, so the circle has radius 5 and finds (3, 0) wherever it is stored.
    const glm::vec2 first = candidates.front();
    const std::vector<glm::vec2> nearer = get(point, std::sqrt(distanceFunction(point, first)));
    // The circle excludes its edge, so an empty result means that nothing beats the first
    // candidate. It also covers a candidate lying exactly on the point, where the radius is 0.
    if (nearer.empty())
        return first;
    glm::vec2 best = nearer.front();
    float bestDistance = distanceFunction(point, best);
    for (const glm::vec2& candidate : nearer)
    {
        const float distance = distanceFunction(point, candidate);
        // Accepting equality lets a later point replace an equally near earlier one; the limited
        // search below uses a strict test and keeps the earlier one.
        if (distance <= bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<glm::vec2> ScriptQuadTree::nearest(const glm::vec2& point, float maxDistance) const
{
    // The limit is a plain distance and goes in unsquared; with a limit of 5 a point exactly 5
    // away is not found.
    const std::vector<glm::vec2> found = get(point, maxDistance);
    if (found.empty())
        return std::nullopt;
    glm::vec2 best = found.front();
    float bestDistance = distanceFunction(point, best);
    for (const glm::vec2& candidate : found)
    {
        const float distance = distanceFunction(point, candidate);
        if (distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

namespace
{

ScriptTypeInfo quadTreeInfo("QuadTree", "Vantrel.ScriptQuadTree", sizeof(ScriptQuadTree),
                            {"", guardedConstructor<ScriptQuadTree>}, {"", collectUserObject<ScriptQuadTree>});
UserObjectMaker<ScriptQuadTree> quadTreeMaker;

int newQuadTree(lua_State* state)
{
    if (lua_gettop(state) < 2)
        return constructUserObject<ScriptQuadTree>(state); // fails: there is no default tree
    // Position 1 is taken by the call itself, so the script's arguments start at 2.
    const glm::vec2 lower = *checkUserObject<vec2>(state, 2);
    const glm::vec2 upper = *checkUserObject<vec2>(state, 3);
    auto tree = std::make_unique<ScriptQuadTree>(lower, upper, getInt(state, 4));
    pushUserObject(state, std::move(tree), quadTreeInfo, PlacedBy::luaConstructor);
    return 1;
}

int quadTreeInsert(lua_State* state)
{
    ScriptQuadTree& tree = *checkUserObject<ScriptQuadTree>(state, 1);
    tree.insert(*checkUserObject<vec2>(state, 2), 0);
    return 0;
}

// Every point is a result of its own, so the stack must grow to hold them
// all; past what Lua allows the call fails instead of writing beyond it.
void reserveResults(lua_State* state, size_t count)
{
    constexpr size_t mostResults = size_t(std::numeric_limits<int>::max() - LUA_MINSTACK);
    // The count is tested first so that neither the cast to int nor the addition can overflow. The
    // extra LUA_MINSTACK slots leave working room for the pushes that follow.
    if (count > mostResults || !lua_checkstack(state, int(count) + LUA_MINSTACK))
        throwError(state, "QuadTree.get found " + std::to_string(count) + " points, more than the Lua stack can hold");
}

int quadTreeGet(lua_State* state)
{
    const ScriptQuadTree& tree = *checkUserObject<ScriptQuadTree>(state, 1);
    const glm::vec2 center = *checkUserObject<vec2>(state, 2);
    const std::vector<glm::vec2> found = tree.get(center, getFloat(state, 3));
    reserveResults(state, found.size());
    for (const glm::vec2& point : found)
        push(state, point);
    // Lua takes this many values from the top of the stack as results; no points means no results,
    // not a nil.
    return int(found.size());
}

// A number is the search's limit; other script values mean none.
std::optional<float> searchLimit(lua_State* state)
{
    // Tree, x and y fill three positions, so a limit can be present only from the fourth on.
    if (lua_gettop(state) <= 3)
        return std::nullopt;
    const ScriptValue value = getValue(state, 4);
    if (const double* limit = std::get_if<double>(&value))
        return float(*limit);
    return std::nullopt;
}

int quadTreeNearest(lua_State* state)
{
    const ScriptQuadTree& tree = *checkUserObject<ScriptQuadTree>(state, 1);
    // Separate statements fix the order of the checks; as arguments of one constructor call they
    // could run in either order.
    const float y = getFloat(state, 3);
    const float x = getFloat(state, 2);
    const std::optional<float> limit = searchLimit(state);
    const glm::vec2 point(x, y);
    const std::optional<glm::vec2> found = limit ? tree.nearest(point, *limit) : tree.nearest(point);
    if (!found)
    {
        // Both outcomes return two values, so a script can always assign to x and y and test x for
        // nil.
        lua_pushnil(state);
        lua_pushnil(state);
        return 2;
    }
    lua_pushnumber(state, lua_Number(found->x));
    lua_pushnumber(state, lua_Number(found->y));
    return 2;
}

ScriptConstructorRegistrar quadTreeConstructor(quadTreeInfo, {"", guardedConstructor<ScriptQuadTree, newQuadTree>});
ScriptMethodRegistrar quadTreeInsertMethod(quadTreeInfo, {"insert", quadTreeInsert});
ScriptMethodRegistrar quadTreeGetMethod(quadTreeInfo, {"get", quadTreeGet});
ScriptMethodRegistrar quadTreeNearestMethod(quadTreeInfo, {"nearest", quadTreeNearest});
// Static objects of one file are initialised from top to bottom, so the type's info exists before
// the registrars use it and this end mark follows all methods. Add new methods above it.
ScriptMethodRegistrar quadTreeEnd(quadTreeInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptQuadTree> quadTreeInScripts(ScriptAPILayer::Default, 14);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptQuadTree>()
{
    return &quadTreeInfo;
}
