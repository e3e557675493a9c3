// Transforms in scripts: the Lua type Matrix, whose objects each own a copy
// of a Matrix (16 floats, column-major: right, up, look axes, then position).
//
// Lua name "Matrix", metatable "Vantrel.ScriptMatrix"; every kind of script has it.
//   Matrix(), Matrix:new(), Matrix.new()  the identity; any arguments are ignored
//   m:transform(v)        (vec3) a new vec4: the direction through all four rows
//   m:transformCoord(p)   (vec3) a new vec3: the point, with the position
//   m:transformNormal(d)  (vec3) a new vec3: the direction, without the position
//   m:getInverse()        a new Matrix: the inverse of a rigid transform only
//   m:getValue(row, column)        ("int", "int") the float at column * 4 + row
//   m:setValue(row, column, x)     ("int", "int", "float") stores x there
//                         A row or column outside 0..3 fails the script call
//                         with "index out of range: row <r>, column <c>" and
//                         touches nothing.
//   a * b                 a new Matrix applying a first, then b; both operands
//                         must be Matrix objects
//   m.right, m.up, m.look, m.translation, m.pos (read, write vec3)   the three
//                         floats of a column, pos the same as translation;
//                         each read is a new vec3, a write replaces the three
//                         floats only (nothing is normalised)
//
// Global functions, each returning a new Matrix:
//   MatrixLookUp(look, up)  MatrixLookUpRight(look, up, right)
//   MatrixLookUpPosition(look, up, position)                (vec3 each)
//   translate(m, v)  scale(m, v)   (Matrix, vec3)   m, then the translation or scaling
//   rotate(m, angle, axis)         (Matrix, "float" radians, vec3)
//   lookAt(eye, center, up)        (vec3 each) right-handed view matrix
//   perspective(fovy, aspect, near, far)   ("float" each) right-handed projection
// Every function reads its arguments from the last position down, so too few
// name the highest missing position.
//
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Scripting/UserObject.h"
#include "Utilities/Matrix.h"

#include <vector>

class ScriptTypeInfo;
struct lua_State;
struct luaL_Reg;

class ScriptMatrix : public Matrix, public UserObject
{
public:
    ScriptMatrix() = default;
    explicit ScriptMatrix(const Matrix& matrix) : Matrix(matrix) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptMatrix>();

// MatrixLookUp, MatrixLookUpRight, MatrixLookUpPosition, translate, scale,
// rotate, lookAt, perspective, in that order.
const std::vector<luaL_Reg>& matrixScriptFunctions();

namespace Scripting
{

// A new Matrix object holding the matrix; returns 1.
int push(lua_State* state, const Matrix& matrix);

} // namespace Scripting
