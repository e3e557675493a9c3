/*
 * Builds boxes in Lua from a centre and a size, then reads and writes them through their
 * properties and compares the printed vectors. The corners lie half the size away from the centre,
 * so a write to one property shows up in others, and the snippets read those back after the write.
 * Wrong arguments and unknown properties must end in a fixed error text.
 */
#include "ConstructionScripting.h"
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptBox.h"

#include <gtest/gtest.h>

TEST(ScriptBox, ReadsCentreSizeAndCorners)
{
    expectCases(
        {
            {"local b = Box() return tostring(b.center) .. tostring(b.size)", "string (0, 0, 0)(0, 0, 0)"},
            {"return Box(vec3(0, 0, 0), vec3(2, 4, 6)).lower", "userdata (-1, -2, -3)"},
            {"return Box(vec3(0, 0, 0), vec3(2, 4, 6)).upper", "userdata (1, 2, 3)"},
            {"local b = Box:new(vec3(1, 2, 3), vec3(2, 2, 2)) return tostring(b.position) .. tostring(b.center)",
             "string (1, 2, 3)(1, 2, 3)"},
            {"return Box().__vantreltype", "string Box"},
        },
        defaultScriptAPI());
}

TEST(ScriptBox, WritesKeepTheOtherCornerOrTheCentre)
{
    // Moving a corner holds the opposite one still. With corners (-1, -2, -3) and (1, 2, 3),
    // lower.x = -3 gives the size 1 - (-3) = 4 and the centre (-3 + 1) / 2 = -1. Writing the
    // centre keeps the size, and writing the size keeps the centre. A read of size gives a new
    // vector, so changing s.x leaves the box alone and two reads compare unequal.
    expectCases(
        {
            {"local b = Box(vec3(0, 0, 0), vec3(2, 4, 6)) b.lower = vec3(-3, -2, -3) "
             "return tostring(b.center) .. tostring(b.size) .. tostring(b.upper)",
             "string (-1, 0, 0)(4, 4, 6)(1, 2, 3)"},
            {"local b = Box(vec3(0, 0, 0), vec3(2, 4, 6)) b.upper = vec3(3, 2, 3) "
             "return tostring(b.center) .. tostring(b.size) .. tostring(b.lower)",
             "string (1, 0, 0)(4, 4, 6)(-1, -2, -3)"},
            // An upper corner below the lower one is taken as it is.
            {"local b = Box(vec3(0, 0, 0), vec3(2, 2, 2)) b.upper = vec3(-2, -2, -2) return b.size",
             "userdata (-1, -1, -1)"},
            {"local b = Box(vec3(0, 0, 0), vec3(2, 2, 2)) b.position = vec3(5, 0, 0) "
             "return tostring(b.center) .. tostring(b.size)",
             "string (5, 0, 0)(2, 2, 2)"},
            {"local b = Box(vec3(0, 0, 0), vec3(2, 2, 2)) b.center = vec3(0, 5, 0) return b.position",
             "userdata (0, 5, 0)"},
            {"local b = Box(vec3(1, 1, 1), vec3(2, 2, 2)) b.size = vec3(4, 0, 2) return b.center",
             "userdata (1, 1, 1)"},
            {"local b = Box(vec3(0, 0, 0), vec3(2, 2, 2)) local s = b.size s.x = 9 return b.size",
             "userdata (2, 2, 2)"},
            {"local b = Box() return b.size ~= b.size", "boolean true"},
        },
        defaultScriptAPI());
}

TEST(ScriptBox, RefusesWhatIsNoVector)
{
    // Calling the type puts Box itself at stack position 1, so the centre is at 2 and the size at
    // 3.
    const ConstructionCase constructions[] = {
        {"Box(vec3(1, 2, 3))", "not enough arguments, expected a value of type 'vec3' at stack position 3"},
        {"Box(1, vec3(1, 2, 3))", "invalid type 'number' at stack position 2, expected 'vec3'"},
    };
    for (const ConstructionCase& c : constructions)
        expectConstructionFailure(c, "Box");

    // In a property write the object is at position 1, the key at 2 and the new value at 3, which
    // is why a bad value is reported there.
    expectCases(
        {
            {"local b = Box() b.size = 3", "", "invalid type 'number' at stack position 3, expected 'vec3'"},
            {"local b = Box() b.lower = vec2(1, 2)", "",
             "error: std::bad_cast invalid type 'vec2' at stack position 3, expected 'vec3'"},
            {"return Box().volume", "", "property not found or not readable: Box.volume"},
            {"local b = Box() b.type = 1", "", "property not found or not writable: Box.type"},
        },
        defaultScriptAPI());
}
