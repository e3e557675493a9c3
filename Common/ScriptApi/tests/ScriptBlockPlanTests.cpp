/*
 * Checks the Lua binding of block plans: finding blocks, reading values, changing, joining and
 * cutting plans, and the errors a script gets. Most rows build small plans with the helpers chain
 * and hull, change them, and read the outcome back through getBlock, which hands out snapshots.
 * Two tests also use a plan built in C++, one to compare computed values and one to show that a
 * pushed plan is separate from its source.
 */
#include "PlanScripting.h"
#include "ScriptApiTesting.h"

#include "Plans/BlockPlan.h"
#include "Plans/BlockType.h"
#include "ScriptApi/ScriptBlockPlan.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// Yes-or-no answers such as empty and exists come back as the numbers 1 and 0. Lua treats 0 as
// true, so a script has to compare the result with 1 or 0 instead of testing it directly.
TEST(ScriptBlockPlan, EmptyPlan)
{
    // Looking up a block that is not there gives nil without an error. The resource getters return
    // seven separate values even for an empty plan, which the braces gather for table.concat.
    expectCases({
        {"return BlockPlan():empty()", "number 1"},
        {"return BlockPlan:new().numBlocks", "number 0"},
        {"return BlockPlan().rootIndex", "nil nil"},
        {"return BlockPlan().root", "nil nil"},
        {"return BlockPlan():exists(0)", "number 0"},
        {"return BlockPlan():getBlock(0)", "nil nil"},
        {"return BlockPlan():getNthIndex(0)", "nil nil"},
        {"return select('#', BlockPlan():getBlockIndices())", "number 0"},
        {"return BlockPlan():getMoneyValue()", "number 0"},
        {"return BlockPlan():getUndamagedMoneyValue()", "number 0"},
        {"return table.concat({BlockPlan():getResourceValue()}, ',')", "string 0,0,0,0,0,0,0"},
        {"return table.concat({BlockPlan():getUndamagedResourceValue()}, ',')", "string 0,0,0,0,0,0,0"},
        {"return BlockPlan().durability", "number 0"},
        {"return BlockPlan():propertiesEqual(BlockPlan())", "number 1"},
    });
}

// An index names a block for good, while getNthBlock and getNthIndex count positions from 0. After
// hull(p, 1, 0, 9) the block at position 1 has index 9. Positions -1 and numBlocks lie just
// outside the range and give nil.
TEST(ScriptBlockPlan, FindsBlocksByIndexAndPlace)
{
    // An index of -1 asks the plan to choose: 0 in an empty plan, and 10 once 9 is in use.
    expectPlanCases({
        {"local p = BlockPlan() return hull(p, 0, -1, -1)", "number 0"},
        {"local p = chain(1) return p.rootIndex .. ' ' .. tostring(p.root.parent) .. ' ' .. p.root.index",
         "string 0 nil 0"},
        {"local p = chain(1) return p:empty()", "number 0"},
        {"local p = chain(3) return tostring(p:getNthBlock(-1)) .. tostring(p:getNthBlock(p.numBlocks))",
         "string nilnil"},
        {"local p = chain(1) return p:getNthIndex(0) == p.rootIndex", "boolean true"},
        {"local p = chain(1) return p:exists(99)", "number 0"},
        {"local p = chain(2) return p:exists(1)", "number 1"},
        {"local p = chain(1) hull(p, 1, 0, 9) hull(p, 2, 9, -1) return list(p:getBlockIndices())", "string 0,9,10"},
        {"local p = chain(1) hull(p, 1, 0, 9) return p:getNthBlock(1).index", "number 9"},
        {"local p = chain(3) return p:getBlock(2).parent", "number 1"},
        {"return chain(3).numBlocks", "number 3"},
        {"return chain(2):getMoneyValue() > 0", "boolean true"},
        {"return select('#', chain(2):getResourceValue())", "number 7"},
    });
}

TEST(ScriptBlockPlan, ReadsPlanValuesFromTheStatistics)
{
    // The same two unit blocks as chain(2), built without Lua, so that the expected values come
    // from the plan's own computation and not from fixed numbers.
    BlockPlan native;
    const Color red(0xFFFF0000u);
    native.addBlock({0, 0, 0}, {1, 1, 1}, -1, -1, red, Material(0), Matrix(), 1);
    native.addBlock({1, 0, 0}, {1, 1, 1}, 0, -1, red, Material(0), Matrix(), 1);
    const BlockStatistics statistics = native.getStatistics();

    const std::vector<ScriptValue> results = runWith(
        CommonScriptAPI::shared(), withPlanHelpers("local p = chain(2) return p.durability, p.volume, p.radius"));
    ASSERT_EQ(results.size(), 3u);
    // These comparisons are exact. The volume is rounded to float and widened again, because the
    // script receives it with float precision; the unrounded value could differ in the last
    // digits.
    EXPECT_EQ(results[0], ScriptValue(statistics.durability));
    EXPECT_EQ(results[1], ScriptValue(double(float(statistics.volume))));
    EXPECT_EQ(results[2], ScriptValue(double(native.boundingSphere.radius)));
    EXPECT_GT(statistics.durability, 0.0);
}

// Setting the colour on a block from getBlock changes a copy, so the plan stays red; setBlockColor
// is the way to change one block. An index that is not in the plan, such as 7, is ignored without
// an error.
TEST(ScriptBlockPlan, ColoursOneBlockOrAll)
{
    expectPlanCases({
        {"local p = chain(2) local b = p:getBlock(1) b.color = ColorRGB(0, 1, 0) "
         "return tostring(p:getBlock(1).color)",
         "string (a255r255g0b0)"},
        {"local p = chain(2) p:setBlockColor(1, ColorRGB(0, 1, 0)) "
         "return tostring(p:getBlock(1).color) .. tostring(p:getBlock(0).color)",
         "string (a255r0g255b0)(a255r255g0b0)"},
        {"local p = chain(2) p:setBlockColor(7, ColorRGB(0, 1, 0)) return tostring(p:getBlock(0).color)",
         "string (a255r255g0b0)"},
        {"local p = chain(2) p:setColor(ColorRGB(0, 0, 1)) "
         "return tostring(p:getBlock(1).color) .. tostring(p:getBlock(0).color)",
         "string (a255r0g0b255)(a255r0g0b255)"},
        {"local p = chain(2) p:setMaterial(Material(3)) return p:getBlock(1).material.value", "number 3"},
    });
}

// The blocks of chain(2) are unit cubes centred at x = 0 and x = 1, so the plan spans -0.5 to 1.5.
// Centring moves it by -0.5, which puts block 1 at 0.5, and the bounding box measures 2 by 1 by 1.
TEST(ScriptBlockPlan, MovesTurnsAndMirrors)
{
    // The second argument of rotate counts quarter turns, so 2 takes block 1 from x = 1 to about
    // -1. The comparison of turns first scales by 1, 2 and 3, because cubes would look the same
    // after a turn with swapped axes.
    expectPlanCases({
        {"local p = chain(2) p:displace(vec3(0, 5, 0)) return tostring(p:getBlock(1).box.center)", "string (1, 5, 0)"},
        {"local p = chain(2) p:center() return tostring(p:getBlock(1).box.center)", "string (0.5, 0, 0)"},
        {"local p = chain(2) p:scale(vec3(2, 3, 4)) return tostring(p:getBlock(1).box.size)", "string (2, 3, 4)"},
        {"local p = chain(2) p:mirror(vec3(1, 0, 0), vec3(0, 0, 0)) return tostring(p:getBlock(1).box.center)",
         "string (-1, 0, 0)"},
        // A half turn about y, within the rounding of the turn.
        {"local p = chain(2) p:rotate(vec3(0, 1, 0), 2) local c = p:getBlock(1).box.center "
         "return math.abs(c.x + 1) < 1e-5 and c.y == 0 and math.abs(c.z) < 1e-5",
         "boolean true"},
        {"local p = chain(2) p:getBoundingBox() return tostring(p:getBoundingBox().size)", "string (2, 1, 1)"},
        // Two half turns at once equal two single quarter turns, orientations included.
        {"local a, b = chain(3), chain(3) a:scale(vec3(1, 2, 3)) b:scale(vec3(1, 2, 3)) "
         "a:rotate(vec3(0, 1, 0), 2) b:rotate(vec3(0, 1, 0), 1) b:rotate(vec3(0, 1, 0), 1) "
         "local same = a:propertiesEqual(b) == 1 "
         "for i = 0, 2 do local m, n = a:getBlock(i).orientation, b:getBlock(i).orientation "
         "for r = 0, 3 do for c = 0, 3 do same = same and math.abs(m:getValue(r, c) - n:getValue(r, c)) < 1e-6 end end "
         "end return same",
         "boolean true"},
    });
}

// addPlan takes the parent in this plan, the other plan, and the block of the other plan to
// attach; it returns the index which that block has here. A free index is kept, as with 5. A plan
// can also be added to itself: three blocks become six.
TEST(ScriptBlockPlan, AddsAndRemovesBlocksAndPlans)
{
    // deleteSubTree(1) takes block 2 along but keeps 7, which hangs on block 0. Removing an
    // unknown index leaves the plan as it was. The displaced copy moves by 4 in y while its source
    // stays at the origin.
    expectPlanCases({
        // Every index collides, so the copies take new ones from the counter.
        {"local p, q = chain(3), chain(3) return p:addPlan(2, q, 0)", "number 3"},
        {"local p = chain(3) local attached = p:addPlan(2, p, 0) return attached .. ' ' .. p.numBlocks", "string 3 6"},
        {"local p, q = chain(1), BlockPlan() hull(q, 0, -1, 5) return p:addPlan(0, q, 5)", "number 5"},
        {"local p, q = chain(2), chain(2) local i = p:addPlanDisplaced(1, q, 0, vec3(0, 4, 0)) "
         "return tostring(p:getBlock(i).box.center) .. tostring(q:getBlock(0).box.center)",
         "string (0, 4, 0)(0, 0, 0)"},
        // Block 2 hangs on block 1 only and touches nothing else once it goes.
        {"local p = chain(3) p:removeBlock(1) return list(p:getBlockIndices())", "string 0"},
        {"local p = chain(3) hull(p, 0, 0, 7) p:deleteSubTree(1) return list(p:getBlockIndices())", "string 0,7"},
        {"local p = chain(3) p:removeBlock(9) return p.numBlocks", "number 3"},
        {"local p = chain(2) p:resetDurability() return p.durability > 0", "boolean true"},
    });
}

// Errors raised by the plan reach the script log with their own text. A parent that does not
// exist, such as 42, makes hull try to add a second root, hence the message about the root.
TEST(ScriptBlockPlan, RefusesWhatThePlanRefuses)
{
    // Position 1 is the plan itself, so the eight arguments of addBlock fill 2 to 9 and the
    // missing last one is reported. In addPlan(0, 1) the missing position 4 is likewise reported
    // before the wrong type at 3.
    expectPlanCases({
        {"local p = chain(2) hull(p, 3, 0, 1)", "", "index is already taken"},
        {"local p = chain(1) hull(p, 3, 42, -1)", "", "tree already has a root"},
        {"local p, q = chain(1), chain(2) p:addPlan(0, q, 5)", "", "attachment item doesn't belong to other plan"},
        {"local p, q = chain(1), chain(2) p:addPlanDisplaced(0, q, 5, vec3())", "",
         "attachment item doesn't belong to other plan"},
        {"local p, q = chain(1), chain(2) p:addPlan(8, q, 0)", "", "parent item doesn't belong to plan"},
        {"BlockPlan().numBlocks = 1", "", "property not found or not writable: BlockPlan.numBlocks"},
        {"BlockPlan().anything = 1", "", "property not found or not writable: BlockPlan.anything"},
        // Arguments are read from the highest position down.
        {"BlockPlan():addBlock()", "", "not enough arguments, expected a value of type 'int' at stack position 9"},
        {"BlockPlan():rotate(5, 1)", "", "invalid type 'number' at stack position 2, expected 'vec3'"},
        {"BlockPlan():addPlan(0, 1)", "", "not enough arguments, expected a value of type 'int' at stack position 4"},
    });
}

// The root gets index 4 instead of the default 0, so reading rootIndex back shows that the copy
// keeps its indices.
TEST(ScriptBlockPlan, PushesACopyOfANativePlan)
{
    BlockPlan native;
    native.addBlock({0, 0, 0}, {1, 1, 1}, -1, 4, Color(0xFFFF0000u), Material(0), Matrix(), 1);
    ApiScript script(CommonScriptAPI::shared());
    lua_State* state = script.luaState;
    // The plan is pushed onto the stack of this script's own state, and lua_setglobal pops it into
    // a global. This has to come before run, whose code finds the plan as `given`.
    Scripting::push(state, native);
    lua_setglobal(state, "given");
    const std::vector<ScriptValue> results = script.run("given:setColor(ColorRGB(0, 0, 1)) return given.rootIndex");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ScriptValue(4));
    // The script painted its plan blue; the native block is still red, so the two share no blocks.
    EXPECT_EQ(native.getBlock(4)->block.color, Color(0xFFFF0000u));
}
