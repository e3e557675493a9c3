/*
 * Pins down the matrix type and the free functions that build transforms for scripts. Elements are
 * addressed by row and column from 0 to 3, and the columns hold right, up, look and position in
 * that order. Most tests run Lua snippets and compare the printed vector or number, with a
 * tolerance where trigonometry or inversion brings rounding. One test keeps a single Lua state
 * open over several failing calls to show that a refused write leaves the matrix as it was.
 */
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptMatrix.h"
#include "Scripting/LuaStates.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"

#include <gtest/gtest.h>
#include <lua.hpp>

TEST(ScriptMatrix, StartsAsTheIdentityWhateverTheArguments)
{
    // Constructor arguments are ignored: Matrix(5) still has 1 at (0, 0) and 0 at (1, 0), so the
    // sum is 1. Had the 5 filled the matrix, it would be 10.
    expectCases(
        {
            {"return Matrix():getValue(0, 0)", "number 1"},
            {"return Matrix():getValue(0, 1)", "number 0"},
            {"return Matrix():getValue(3, 3)", "number 1"},
            {"return Matrix().right", "userdata (1, 0, 0)"},
            {"return Matrix().up", "userdata (0, 1, 0)"},
            {"return Matrix().look", "userdata (0, 0, 1)"},
            {"return Matrix().translation", "userdata (0, 0, 0)"},
            {"return Matrix().pos", "userdata (0, 0, 0)"},
            {"return Matrix(5):getValue(0, 0) + Matrix(5):getValue(1, 0)", "number 1"},
            {"return Matrix.new(vec3(1, 2, 3)).look", "userdata (0, 0, 1)"},
            {"return Matrix().__vantreltype", "string Matrix"},
        },
        defaultScriptAPI());
}

TEST(ScriptMatrix, TransformsPointsAndDirections)
{
    // transformCoord applies the translation, while transformNormal and transform leave it out,
    // the latter also returning a fourth component of 0. MatrixLookUp computes right at unit
    // length, since look (0, 0, 2) and up (0, 3, 0) alone would give a cross product of length 6.
    // MatrixLookUpRight takes right as it is given, even when zero. In lookAt the eye sits at z =
    // 5, so the origin ends up 5 units ahead at z = -5.
    expectCases(
        {
            {"local m = translate(Matrix(), vec3(1, 2, 3)) "
             "return m:getValue(0, 3) .. ' ' .. m:getValue(1, 3) .. ' ' .. m:getValue(2, 3)",
             "string 1 2 3"},
            {"return translate(Matrix(), vec3(1, 2, 3)):transformCoord(vec3(0, 0, 0))", "userdata (1, 2, 3)"},
            {"return translate(Matrix(), vec3(1, 2, 3)):transformNormal(vec3(1, 0, 0))", "userdata (1, 0, 0)"},
            {"return translate(Matrix(), vec3(1, 2, 3)):transform(vec3(1, 0, 0))", "userdata (1, 0, 0, 0)"},
            {"return scale(Matrix(), vec3(2, 3, 4)):transformCoord(vec3(1, 1, 1))", "userdata (2, 3, 4)"},
            // a * b applies a first: scaled, then moved; moved, then scaled.
            {"local s, t = scale(Matrix(), vec3(2, 2, 2)), translate(Matrix(), vec3(1, 0, 0)) "
             "return tostring((s * t):transformCoord(vec3(1, 0, 0))) .. tostring((t * s):transformCoord(vec3(1, 0, "
             "0)))",
             "string (3, 0, 0)(4, 0, 0)"},
            // The builders apply their step after m: scaled, then moved.
            {"return translate(scale(Matrix(), vec3(2, 2, 2)), vec3(1, 0, 0)):transformCoord(vec3(1, 0, 0))",
             "userdata (3, 0, 0)"},
            {"return scale(translate(Matrix(), vec3(1, 0, 0)), vec3(2, 2, 2)):transformCoord(vec3(1, 0, 0))",
             "userdata (4, 0, 0)"},
            {"return MatrixLookUp(vec3(0, 0, 2), vec3(0, 3, 0)).right", "userdata (1, 0, 0)"},
            {"return MatrixLookUpRight(vec3(0, 0, 2), vec3(0, 3, 0), vec3(0, 0, 0)).right", "userdata (0, 0, 0)"},
            {"return MatrixLookUpPosition(vec3(0, 0, 1), vec3(0, 1, 0), vec3(7, 8, 9)).pos", "userdata (7, 8, 9)"},
            {"local m = rotate(Matrix(), math.pi / 2, vec3(0, 0, 1)):transformNormal(vec3(1, 0, 0)) "
             "return math.abs(m.x) < 1e-6 and math.abs(m.y - 1) < 1e-6",
             "boolean true"},
            {"return lookAt(vec3(0, 0, 5), vec3(0, 0, 0), vec3(0, 1, 0)):transformCoord(vec3(0, 0, 0))",
             "userdata (0, 0, -5)"},
            {"return perspective(math.pi / 2, 1, 1, 3):getValue(3, 2)", "number -1"},
        },
        defaultScriptAPI());
}

TEST(ScriptMatrix, InvertsRigidTransforms)
{
    // Both are made of rotation and translation only, without scaling. In the first, look and up
    // are not at right angles, so it also depends on the builder straightening them.
    const char* rigid[] = {
        "MatrixLookUpPosition(vec3(0, 1, 1), vec3(0, 1, 0), vec3(3, -2, 5))",
        "rotate(translate(Matrix(), vec3(-4, 1, 2)), 0.7, vec3(1, 1, 0))",
    };
    // A point sent through the matrix and then its inverse must return to its start, within 1e-5
    // for rounding. The joined text is a temporary that lives until the end of the full
    // expression, so its c_str() must be used inside the call and not stored for later.
    for (const char* m : rigid)
        expectCase({(std::string("local m = ") + m +
                     " local p = vec3(1, 2, 3) "
                     "return distance((m * m:getInverse()):transformCoord(p), p) < 1e-5")
                        .c_str(),
                    "boolean true"},
                   defaultScriptAPI());
}

TEST(ScriptMatrix, PropertiesWriteOneColumnAndReadCopies)
{
    // Setting right to (2, 0, 3) changes column 0 alone, so look stays (0, 0, 1). setValue(2, 1,
    // 7.5) writes row 2 of column 1, which is up.z. Vectors read from the matrix are copies, so
    // v.x = 9 has no effect until the vector is assigned back. getInverse likewise returns a new
    // matrix.
    expectCases(
        {
            {"local m = Matrix() m.pos = vec3(4, 5, 6) return m.translation", "userdata (4, 5, 6)"},
            {"local m = Matrix() m.translation = vec3(4, 5, 6) return m.pos", "userdata (4, 5, 6)"},
            // Not normalised and not made orthogonal.
            {"local m = Matrix() m.right = vec3(2, 0, 3) return tostring(m.right) .. tostring(m.look)",
             "string (2, 0, 3)(0, 0, 1)"},
            {"local m = Matrix() m.up = vec3(0, 0, 0) return m:getValue(1, 1)", "number 0"},
            {"local m = Matrix() m.look = vec3(1, 1, 1) return m:getValue(0, 2)", "number 1"},
            {"local m = Matrix() m:setValue(2, 1, 7.5) return m:getValue(2, 1) .. ' ' .. m.up.z", "string 7.5 7.5"},
            {"local m = Matrix() local v = m.look v.x = 9 return m.look", "userdata (0, 0, 1)"},
            {"local m = Matrix() return m.look ~= m.look", "boolean true"},
            {"local m = Matrix() local i = m:getInverse() i:setValue(0, 0, 5) return m:getValue(0, 0)", "number 1"},
        },
        defaultScriptAPI());
}

TEST(ScriptMatrix, RefusesBadArgumentsAndIndicesOutside)
{
    // In method calls the matrix is position 1, so row, column and value are 2, 3 and 4. For 2 *
    // Matrix() Lua uses the right operand's multiplication but keeps the operands in order, so the
    // number is reported at position 1. Row and column are checked separately, and the message
    // names both.
    expectCases(
        {
            {"return Matrix() * 2", "", "invalid type 'number' at stack position 2, expected 'Matrix'"},
            {"return Matrix() * vec3(1, 0, 0)", "",
             "error: std::bad_cast invalid type 'vec3' at stack position 2, expected 'Matrix'"},
            {"return 2 * Matrix()", "", "invalid type 'number' at stack position 1, expected 'Matrix'"},
            {"return rotate(Matrix(), 1)", "",
             "not enough arguments, expected a value of type 'vec3' at stack position 3"},
            {"return perspective(1, 1)", "",
             "not enough arguments, expected a value of type 'float' at stack position 4"},
            {"return MatrixLookUp(vec3(0, 0, 1))", "",
             "not enough arguments, expected a value of type 'vec3' at stack position 2"},
            {"return translate(vec3(1, 2, 3), vec3(1, 2, 3))", "",
             "error: std::bad_cast invalid type 'vec3' at stack position 1, expected 'Matrix'"},
            {"return Matrix():getValue(1)", "",
             "not enough arguments, expected a value of type 'int' at stack position 3"},
            {"return Matrix():setValue(1, 1)", "",
             "not enough arguments, expected a value of type 'float' at stack position 4"},
            {"return Matrix():transformCoord()", "",
             "not enough arguments, expected a value of type 'vec3' at stack position 2"},
            {"return Matrix():getValue(4, 0)", "", "index out of range: row 4, column 0"},
            {"return Matrix():getValue(0, -1)", "", "index out of range: row 0, column -1"},
            {"return Matrix():setValue(0, -1, 5)", "", "index out of range: row 0, column -1"},
            {"return Matrix():setValue(16, 0, 5)", "", "index out of range: row 16, column 0"},
            {"return Matrix().foo", "", "property not found or not readable: Matrix.foo"},
            {"local m = Matrix() m.pos = 3", "", "invalid type 'number' at stack position 3, expected 'vec3'"},
        },
        defaultScriptAPI());
}

TEST(ScriptMatrix, ARefusedElementWriteChangesNothing)
{
    // A state of its own is needed because the same matrix has to be read again after the failed
    // write.
    lua_State* state = Scripting::newState();
    Scripting::openStandardLibraries(state);
    // Registration comes before the push, so that the global m has its methods when the scripts
    // call them.
    scriptTypeInfo<ScriptMatrix>()->registerTo(state);
    Scripting::push(state, Matrix());
    lua_setglobal(state, "m");
    // Each write has one index inside the range and one outside. If the 16 elements were addressed
    // by one combined offset, either (4, 0) or (0, 4) would come out as element 4, depending on
    // the layout, and would overwrite a valid element.
    for (const char* write : {"m:setValue(0, -1, 5)", "m:setValue(4, 0, 5)", "m:setValue(0, 4, 5)"})
    {
        SCOPED_TRACE(write);
        ASSERT_EQ(luaL_loadstring(state, write), LUA_OK);
        // The refusal reaches C++ as an exception and not as a return code.
        EXPECT_THROW(Scripting::protectedCall(state, 0, 0, 0), std::exception);
        // Every element summed: the identity's 4.
        ASSERT_EQ(luaL_loadstring(state, "local sum = 0 for row = 0, 3 do for column = 0, 3 do "
                                         "sum = sum + m:getValue(row, column) end end return sum"),
                  LUA_OK);
        ASSERT_EQ(Scripting::protectedCall(state, 0, 1, 0), LUA_OK);
        // A stray 5 would show in the sum: 9 if it replaced a 0, or 8 if it replaced one of the
        // ones on the diagonal.
        EXPECT_EQ(lua_tonumberx(state, -1, nullptr), 4.0);
        lua_pop(state, 1);
    }
    Scripting::closeState(state);
}

TEST(ScriptMatrix, CountsConstructionsAndResults)
{
    // The cases build on one another through the global kept, so their order matters. The second
    // makes four objects: Matrix(), vec3(1, 0, 0), the result of translate and the product. Only
    // the first two come from constructor calls, hence 4 and 2. Reading kept.pos makes one object,
    // the copied vector, without a constructor call.
    expectCounts(
        {
            {"kept = Matrix()", 1, 1, 0},
            {"kept = kept * translate(Matrix(), vec3(1, 0, 0))", 4, 2, 0},
            {"kept = kept.pos", 1, 0, 0},
            {"kept = nil collectgarbage()", 0, 0, 1},
        },
        defaultScriptAPI());
}
