/*
 * Checks the Lua view of a single plan block, a snapshot that is either built with its defaults or
 * taken from a plan with getBlock. The tests cover the defaults, then the links and placement read
 * from a plan, then writes, which stay within the snapshot.
 */
#include "PlanScripting.h"
#include "ScriptApiTesting.h"

#include <gtest/gtest.h>

// A block without a parent gives nil, while its index starts at 0. The default colour is opaque
// black, and the orientation is the identity matrix, checked entry by entry.
TEST(ScriptBlockPlanItem, DefaultSnapshot)
{
    expectCases({
        {"return BlockPlanBlock().parent", "nil nil"},
        {"return BlockPlanBlock().index", "number 0"},
        {"return BlockPlanBlock().numChildren", "number 0"},
        {"return select('#', BlockPlanBlock():getChildren())", "number 0"},
        {"return BlockPlanBlock:new().blockIndex", "number 0"},
        {"return tostring(BlockPlanBlock().color)", "string (a255r0g0b0)"},
        {"return BlockPlanBlock().material.value", "number 0"},
        {"local b = BlockPlanBlock().box return tostring(b.center) .. tostring(b.size)", "string (0, 0, 0)(0, 0, 0)"},
        {"local m = BlockPlanBlock().orientation local same = true "
         "for r = 0, 3 do for c = 0, 3 do same = same and m:getValue(r, c) == (r == c and 1 or 0) end end "
         "return same",
         "boolean true"},
    });
}

// In hull the third argument is the parent and the last one the index. Children come back in the
// order of adding, hence 5 before 3.
TEST(ScriptBlockPlanItem, SnapshotOfAPlanBlock)
{
    expectPlanCases({
        {"local p = chain(3) return p:getBlock(1).parent", "number 0"},
        {"local p = chain(3) return p:getBlock(0).parent", "nil nil"},
        {"local p = chain(1) hull(p, 0, 0, 5) hull(p, 0, 0, 3) return list(p:getBlock(0):getChildren())", "string 5,3"},
        {"local p = chain(1) hull(p, 0, 0, 5) return p:getBlock(0).numChildren", "number 1"},
        {"return chain(2):getBlock(1).blockIndex", "number 1"},
        {"return tostring(chain(2):getBlock(1).color)", "string (a255r255g0b0)"},
        {"return tostring(chain(2):getBlock(1).box.center)", "string (1, 0, 0)"},
    });
}

// The links cannot be set from a script: index, parent and numChildren refuse assignment, whereas
// blockIndex accepts it. ColorInt keeps the integer whole, as 0x11223344 is 287454020.
TEST(ScriptBlockPlanItem, WritesChangeTheSnapshotOnly)
{
    expectCases({
        {"local b = BlockPlanBlock() b.blockIndex = 8 return b.blockIndex", "number 8"},
        {"local b = BlockPlanBlock() b.color = ColorInt(0x11223344) return b.color:toInt()", "number 287454020"},
        {"local b = BlockPlanBlock() b.material = Material(4) return b.material.value", "number 4"},
        {"local b = BlockPlanBlock() b.box = Box(vec3(1, 2, 3), vec3(4, 5, 6)) return tostring(b.box.size)",
         "string (4, 5, 6)"},
        {"local b = BlockPlanBlock() local m = Matrix() m:setValue(0, 3, 7) b.orientation = m "
         "return b.orientation:getValue(0, 3)",
         "number 7"},
        // A read is a copy: changing it leaves the snapshot alone.
        {"local b = BlockPlanBlock() local c = b.color c.red = 1 return tostring(b.color)", "string (a255r0g0b0)"},
        {"BlockPlanBlock().index = 1", "", "property not found or not writable: BlockPlanBlock.index"},
        {"BlockPlanBlock().parent = 1", "", "property not found or not writable: BlockPlanBlock.parent"},
        {"BlockPlanBlock().numChildren = 1", "", "property not found or not writable: BlockPlanBlock.numChildren"},
        {"return BlockPlanBlock().foo", "", "property not found or not readable: BlockPlanBlock.foo"},
    });
}
