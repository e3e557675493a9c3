/*
 * Exercises the quadtree that scripts use to store 2D points, both through Lua snippets and
 * directly through ScriptQuadTree. Points go in with insert and are split among quadrants down to
 * a depth limit; get then collects the points inside a circle and nearest finds the closest one,
 * with or without a distance limit. The Lua cases fix result order, argument conversion and error
 * texts, while the C++ cases compare large random sets with a plain scan over the same points.
 * Further cases cover extreme depth limits, very large result counts and a tree copied into a
 * second Lua state.
 */
#include "ConstructionScripting.h"
#include "ScriptApiTesting.h"

#include "Plans/Sphere.h"
#include "ScriptApi/ScriptQuadTree.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Points as "(x, y)" texts, in order.
const char* const describe = "local function describe(...) local text = '' "
                             "for _, p in ipairs({...}) do text = text .. tostring(p) end return text end ";

// The definition has to come first, because a local Lua function is visible only to the code after
// it.
std::string withDescribe(const std::string& code)
{
    return describe + code;
}

std::vector<glm::vec2> randomPoints(uint64_t seed, size_t count)
{
    Random random{Seed(seed)};
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < count; ++i)
    {
        // x is drawn in its own statement because C++ leaves the evaluation order of arguments
        // open; two draws in one call could swap x and y between compilers and change the point
        // set.
        const float x = random.getFloat(-1.0f, 1.0f);
        points.emplace_back(x, random.getFloat(-1.0f, 1.0f));
    }
    return points;
}

bool lexicallyLess(const glm::vec2& a, const glm::vec2& b)
{
    // Equal x values fall back to y, so two lists with the same points, repeats included, sort
    // into the same sequence whatever order they came in.
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

std::vector<glm::vec2> sorted(std::vector<glm::vec2> points)
{
    std::sort(points.begin(), points.end(), lexicallyLess);
    return points;
}

float squaredDistance(const glm::vec2& a, const glm::vec2& b)
{
    // Both sides of the later distance checks go through this one formula, so their results can be
    // compared exactly, without a tolerance.
    const glm::vec2 d = b - a;
    return d.x * d.x + d.y * d.y;
}

// The deepest level below the node.
int depthBelow(const QuadTree<glm::vec2>& node)
{
    int deepest = 0;
    // A node without children gives 0 and each level adds one, so a root whose children are leaves
    // gives 1.
    for (const QuadTree<glm::vec2>& child : node.children)
        deepest = std::max(deepest, 1 + depthBelow(child));
    return deepest;
}

} // namespace

TEST(ScriptQuadTree, StoresPointsByTheDepthLimitAndBounds)
{
    // With limit 1 the root has to place points in quadrants, and (5, 5) and (-1, 0) fit none of
    // them: they are dropped without an error, so even a radius of 100 finds nothing and nearest
    // gives nil. The same point (5, 5) is kept under limit 0.
    for (const LuaCase& c : {
             // Limit 0: the root keeps everything, also points outside.
             LuaCase{"local t = QuadTree(vec2(0, 0), vec2(1, 1), 0) t:insert(vec2(5, 5)) "
                     "local x, y = t:nearest(0, 0) return describe(t:get(vec2(5, 5), 1)) .. ' ' .. x .. ' ' .. y",
                     "string (5, 5) 5 5"},
             LuaCase{"local t = QuadTree(vec2(0, 0), vec2(1, 1), 1) t:insert(vec2(5, 5)) t:insert(vec2(-1, 0)) "
                     "local x, y = t:nearest(0, 0) return describe(t:get(vec2(0, 0), 100)) .. tostring(x)",
                     "string nil"},
             // The lower corner above the upper one: nothing lies inside.
             LuaCase{"local t = QuadTree(vec2(1, 1), vec2(-1, -1), 3) t:insert(vec2(0, 0)) t:insert(vec2(0.5, 0.5)) "
                     "return select('#', t:get(vec2(0, 0), 100))",
                     "number 0"},
             // The centre belongs to (+x, +y), whose points come first.
             LuaCase{"local t = QuadTree(vec2(-1, -1), vec2(1, 1), 1) t:insert(vec2(0.5, -0.5)) "
                     "t:insert(vec2(-0.5, -0.5)) t:insert(vec2(0, 0)) return describe(t:get(vec2(0, 0), 2))",
                     "string (0, 0)(0.5, -0.5)(-0.5, -0.5)"},
             LuaCase{"local t = QuadTree(vec2(-1, -1), vec2(1, 1), 2147483648) t:insert(vec2(7, 7)) "
                     "return describe(t:get(vec2(7, 7), 1))", // the low 32 bits: a negative limit
                     "string (7, 7)"},
         })
        expectCase(LuaCase{withDescribe(c.code).c_str(), c.result}, defaultScriptAPI());
}

TEST(ScriptQuadTree, GetFindsPointsStrictlyInsideTheCircle)
{
    // (0.5, 0.5) is stored twice on purpose: duplicates are kept as separate points and both come
    // back.
    const std::string tree = "local t = QuadTree(vec2(-4, -4), vec2(4, 4), 3) "
                             "for _, p in ipairs({vec2(1, 0), vec2(0.5, 0.5), vec2(0.5, 0.5), vec2(-3, 3)}) "
                             "do t:insert(p) end ";
    for (const LuaCase& c : {
             // (1, 0) lies at distance exactly 1, so radius 1 leaves it out and 1.0001 takes it
             // in. The sign of the radius has no effect, and radius 0 finds nothing. The case that
             // sets a.x to 9 shows that a result can be changed without moving the stored point.
             LuaCase{"return describe(t:get(vec2(0, 0), 1))", "string (0.5, 0.5)(0.5, 0.5)"},
             LuaCase{"return describe(t:get(vec2(0, 0), 1.0001))", "string (1, 0)(0.5, 0.5)(0.5, 0.5)"},
             LuaCase{"return describe(t:get(vec2(0, 0), -1.0001))", "string (1, 0)(0.5, 0.5)(0.5, 0.5)"},
             LuaCase{"return select('#', t:get(vec2(0, 0), 0))", "number 0"},
             LuaCase{"return describe(t:get(vec2(-3, 3), '0.5'))", "string (-3, 3)"},
             LuaCase{"local a, b = t:get(vec2(0.5, 0.5), 0.1) a.x = 9 return describe(t:get(vec2(0.5, 0.5), 0.1))",
                     "string (0.5, 0.5)(0.5, 0.5)"},
         })
    {
        // The pointer from c_str() is valid only while this string lives, so the string is named
        // and kept through the call.
        const std::string code = withDescribe(tree + c.code);
        expectCase(LuaCase{code.c_str(), c.result}, defaultScriptAPI());
    }
}

TEST(ScriptQuadTree, NearestBreaksTiesByItsForm)
{
    // A (2, 0), B (0, 1), C (1, 0) in a tree of limit 0, queried at (0, 0):
    // without a limit the later of B and C wins, with one the earlier.
    const std::string tree = "local t = QuadTree(vec2(-4, -4), vec2(4, 4), 0) "
                             "t:insert(vec2(2, 0)) t:insert(vec2(0, 1)) t:insert(vec2(1, 0)) ";
    for (const LuaCase& c : {
             // B and C are both at distance 1, so the answer tells which form ran: (1, 0) means no
             // limit, (0, 1) means a limit. That is how the text '5' is seen to be ignored as a
             // limit, although the text '0.1' is accepted as a y coordinate. A limit of exactly 1
             // finds nothing, since the limit itself is excluded. From (1.9, 0.1) the squared
             // distance is 0.02 to A and 0.82 to C, so A wins.
             LuaCase{"local x, y = t:nearest(0, 0) return x .. ' ' .. y", "string 1 0"},
             LuaCase{"local x, y = t:nearest(0, 0, 5) return x .. ' ' .. y", "string 0 1"},
             LuaCase{"local x, y = t:nearest(0, 0, -5) return x .. ' ' .. y", "string 0 1"},
             LuaCase{"local x, y = t:nearest(0, 0, 1) return tostring(x) .. tostring(y)", "string nilnil"},
             LuaCase{"local x, y = t:nearest(0, 0, 0) return tostring(x) .. tostring(y)", "string nilnil"},
             LuaCase{"local x, y = t:nearest(1.9, '0.1') return x .. ' ' .. y", "string 2 0"},
             // Script values that are no number search without a limit.
             LuaCase{"local x, y = t:nearest(0, 0, '5') return x .. ' ' .. y", "string 1 0"},
             LuaCase{"local x, y = t:nearest(0, 0, true) return x .. ' ' .. y", "string 1 0"},
             LuaCase{"local x, y = t:nearest(0, 0, nil) return x .. ' ' .. y", "string 1 0"},
             LuaCase{"local x, y = t:nearest(0, 0, vec2()) return x .. ' ' .. y", "string 1 0"},
             LuaCase{"local x, y = QuadTree(vec2(0, 0), vec2(1, 1), 3):nearest(0, 0) "
                     "return tostring(x) .. tostring(y)",
                     "string nilnil"},
         })
    {
        const std::string code = tree + c.code;
        expectCase(LuaCase{code.c_str(), c.result}, defaultScriptAPI());
    }
}

// With limit 3 the query (0.5, 0.5) ends in the quadrant from 0 to 2, which is empty. The quadrant
// from 0 to 8 holds (6, 6) and (7, 7), and the better of these is at squared distance 60.5. The
// point (-0.5, -0.5) is at squared distance 2 but lies on the other side of the root's centre, so
// a search that stopped at the first candidate would miss it.
TEST(ScriptQuadTree, NearestWithoutLimitClimbsFromAnEmptyLeaf)
{
    // The query point's leaf is empty: the candidate comes from the nearest
    // ancestor that holds points, and a nearer point in another branch wins.
    expectCase({"local t = QuadTree(vec2(-8, -8), vec2(8, 8), 3) "
                "t:insert(vec2(7, 7)) t:insert(vec2(-0.5, -0.5)) t:insert(vec2(6, 6)) "
                "local x, y = t:nearest(0.5, 0.5) return x .. ' ' .. y",
                "string -0.5 -0.5"},
               defaultScriptAPI());
}

TEST(ScriptQuadTree, RefusesBadArguments)
{
    const std::string tree = "local t = QuadTree(vec2(0, 0), vec2(1, 1), 2) ";
    for (const LuaCase& c : {
             // Positions count the tree itself as 1, so the third argument of nearest is position
             // 4. Tables, functions and threads are errors there, unlike nil, booleans and vec2,
             // which mean no limit. Calling insert with a dot puts the first vec2 in the tree's
             // place, so the error names position 1.
             LuaCase{"t:nearest(0, 0, {})", "", "invalid type 'table' at stack position 4"},
             LuaCase{"t:nearest(0, 0, print)", "", "invalid type 'function' at stack position 4"},
             LuaCase{"t:nearest(0, 0, coroutine.create(print))", "", "invalid type 'thread' at stack position 4"},
             LuaCase{"t:nearest(0)", "", "not enough arguments, expected a value of type 'float' at stack position 3"},
             LuaCase{"t:get(vec2(0, 0))", "",
                     "not enough arguments, expected a value of type 'float' at stack position 3"},
             LuaCase{"t:get(vec3(0, 0, 0), 1)", "",
                     "error: std::bad_cast invalid type 'vec3' at stack position 2, expected 'vec2'"},
             LuaCase{"t:insert(nil)", "", "invalid argument 'nil' at stack position 2, expected 'vec2'"},
             LuaCase{"t.insert(vec2(), vec2())", "",
                     "error: std::bad_cast invalid type 'vec2' at stack position 1, expected 'QuadTree'"},
         })
    {
        const std::string code = tree + c.code;
        expectCase(LuaCase{code.c_str(), c.result, c.error}, defaultScriptAPI());
    }
}

TEST(ScriptQuadTree, FailedConstructionLogsTheReasonAndGivesNil)
{
    // Calling the class table passes the table itself as position 1, so the real arguments start
    // at 2. QuadTree.new called with a dot has no such extra value: its arguments start at 1, and
    // the number 3 lands at position 3, where the second vec2 is expected.
    const ConstructionCase cases[] = {
        {"QuadTree()", "this ScriptQuadTree constructor should never be called"},
        {"QuadTree.new(vec2(), vec2(), 3)", "invalid type 'number' at stack position 3, expected 'vec2'"},
        {"QuadTree({}, vec2(), 3)", "invalid type 'table' at stack position 2, expected 'vec2'"},
        {"QuadTree(vec2(), vec2())", "not enough arguments, expected a value of type 'int' at stack position 4"},
    };
    for (const ConstructionCase& c : cases)
        expectConstructionFailure(c, "QuadTree");
}

TEST(ScriptQuadTree, TheDefaultScriptAPIHasTheGeometryTypes)
{
    expectCase({"return type(Rect) .. type(Sphere) .. type(QuadTree)", "string tabletabletable"}, defaultScriptAPI());
}

TEST(ScriptQuadTree, SearchesAgreeWithALinearScan)
{
    const std::vector<glm::vec2> points = randomPoints(79, 3000);
    ScriptQuadTree tree(glm::vec2(-1.0f), glm::vec2(1.0f), 5);
    for (const glm::vec2& point : points)
        tree.insert(point, 0);

    Random queries{Seed(7979)};
    for (int i = 0; i < 200; ++i)
    {
        // Centres reach 1.2 while the tree ends at 1, so some queries can start outside the bounds
        // and must still find the right points.
        const glm::vec2 center(queries.getFloat(-1.2f, 1.2f), queries.getFloat(-1.2f, 1.2f));
        const float radius = queries.getFloat(0.0f, 0.3f);
        SCOPED_TRACE(testing::Message() << "query " << i << " radius " << radius);

        std::vector<glm::vec2> inside;
        // With z at 0 everywhere the sphere acts as a circle, and its contains() sets the rule for
        // points on the edge that get has to match.
        const Sphere circle(glm::vec3(center, 0.0f), radius);
        for (const glm::vec2& point : points)
        {
            if (circle.contains(glm::vec3(point, 0.0f)))
                inside.push_back(point);
        }
        // The tree returns points quadrant by quadrant and the scan in insertion order, so both
        // are sorted before they are compared.
        EXPECT_EQ(sorted(tree.get(center, radius)), sorted(inside));

        float nearest = std::numeric_limits<float>::infinity();
        for (const glm::vec2& point : points)
            nearest = std::min(nearest, squaredDistance(center, point));
        const std::optional<glm::vec2> found = tree.nearest(center);
        ASSERT_TRUE(found.has_value());
        // The distance is compared, not the point, because two points may be equally near and
        // either is a correct answer.
        EXPECT_EQ(squaredDistance(center, *found), nearest);

        const std::optional<glm::vec2> limited = tree.nearest(center, radius);
        // A limited search must succeed exactly when the circle holds a point, and the nearest
        // point overall is then inside the circle too, so the unlimited minimum applies to it as
        // well.
        EXPECT_EQ(limited.has_value(), !inside.empty());
        if (limited)
        {
            EXPECT_EQ(squaredDistance(center, *limited), nearest);
        }
    }
}

TEST(ScriptQuadTree, DeepLimitsEndWhereHalvingStopsAndKeepEveryPoint)
{
    const int32_t limits[] = {64, std::numeric_limits<int32_t>::max()};
    for (const int32_t limit : limits)
    {
        SCOPED_TRACE(limit);
        ScriptQuadTree corner(glm::vec2(-1.0f), glm::vec2(1.0f), limit);
        corner.insert(glm::vec2(0.0f), 0); // on the corner of a quadrant at every level
        // The quadrant beside (0, 0) has side 1 at the first level and halves at each further one.
        // The smallest positive float is 2^-149, so after about 150 levels the side cannot be
        // halved again and splitting has to stop, however large the limit. 160 leaves a little
        // room above that.
        EXPECT_LT(depthBelow(corner), 160);
        EXPECT_EQ(corner.get(glm::vec2(0.0f), 1.0f), std::vector<glm::vec2>{glm::vec2(0.0f)});

        const std::vector<glm::vec2> points = randomPoints(2000, 2000);
        ScriptQuadTree tree(glm::vec2(-1.0f), glm::vec2(1.0f), limit);
        for (const glm::vec2& point : points)
            tree.insert(point, 0);
        // The corners of the square are about 1.41 from the centre, so radius 3 covers it and get
        // must return the complete set.
        EXPECT_EQ(sorted(tree.get(glm::vec2(0.0f), 3.0f)), sorted(points));
        for (const glm::vec2& point : points)
            ASSERT_EQ(tree.nearest(point), point);
    }
}

TEST(ScriptQuadTree, OddBoundsKeepEveryPointAtAnyDepth)
{
    // Bounds that are no power of two round the children's edges.
    const std::vector<glm::vec2> points = randomPoints(31, 2000);
    ScriptQuadTree tree(glm::vec2(-1.1f, -1.07f), glm::vec2(1.3f, 1.03f), std::numeric_limits<int32_t>::max());
    for (const glm::vec2& point : points)
        tree.insert(point, 0);
    // The points stay between -1 and 1, which is within these bounds, so a missing one was lost
    // between two children and not turned away at the root.
    EXPECT_EQ(sorted(tree.get(glm::vec2(0.0f), 3.0f)), sorted(points));
}

TEST(ScriptQuadTree, DeepLimitFromAScriptReturnsAtOnce)
{
    // This is the largest limit that still reads as positive; one more wraps to a negative number.
    // A tree that built every level down to the limit would not finish.
    expectCase({"local t = QuadTree(vec2(-1, -1), vec2(1, 1), 2147483647) t:insert(vec2(0, 0)) "
                "return tostring(t:get(vec2(0, 0), 1))",
                "string (0, 0)"},
               defaultScriptAPI());
}

TEST(ScriptQuadTree, GetGrowsTheStackForEveryResultOrFails)
{
    // Lua promises a C function only 20 free stack slots, so returning this many values works only
    // if the stack is grown first. Radius 2 covers the whole unit square. The last point has x =
    // 1, so the count of 100000 also shows that the upper edge belongs to the tree.
    expectCase({"local t = QuadTree(vec2(0, 0), vec2(1, 1), 6) "
                "for i = 1, 100000 do t:insert(vec2(i / 100000, (i * 7919 % 100000) / 100000)) end "
                "return select('#', t:get(vec2(0.5, 0.5), 2))",
                "number 100000"},
               defaultScriptAPI());
    // More results than a Lua stack can hold (a million slots).
    expectCase({"local t = QuadTree(vec2(0, 0), vec2(1, 1), 0) local p = vec2(0.5, 0.5) "
                "for i = 1, 1000000 do t:insert(p) end t:get(p, 1)",
                "", "QuadTree.get found 1000000 points, more than the Lua stack can hold"},
               defaultScriptAPI());
}

TEST(ScriptQuadTree, ACopyInAnotherStateOwnsItsNodes)
{
    // Held by pointer so that the first state can be closed in the middle of the test, before the
    // second one uses its copy.
    auto original = std::make_unique<ApiScript>(defaultScriptAPI());
    const std::vector<ScriptValue> made = original->run("tree = QuadTree(vec2(-1, -1), vec2(1, 1), 2) "
                                                        "tree:insert(vec2(0.9, 0.9)) tree:insert(vec2(-0.9, 0.9)) "
                                                        "return tree");
    ASSERT_EQ(made.size(), 1u);

    ApiScript other(defaultScriptAPI());
    // The function stores its argument in a global, which keeps the tree reachable after the call
    // returns and through the forced garbage collection.
    other.run("function keep(tree) kept = tree end");
    other.call("keep", made); // the push into the other state copies the tree
    original.reset();         // closes the first state and frees its tree

    // From (0.5, -0.5) the search climbs from an empty leaf to the root.
    const std::vector<ScriptValue> found = other.run("collectgarbage() local x, y = kept:nearest(0.5, -0.5) "
                                                     "return x, y, select('#', kept:get(vec2(0, 0), 2))");
    EXPECT_TRUE(other.valid);
    // The tree stores floats, so the script reads 0.9f widened to double, which is not equal to
    // the double 0.9. (0.9, 0.9) wins with squared distance 2.12 against 3.92 for (-0.9, 0.9).
    const std::vector<ScriptValue> expected = {ScriptValue(double(0.9f)), ScriptValue(double(0.9f)), ScriptValue(2.0)};
    EXPECT_EQ(found, expected);
}
