/*
 * Lets scripts build, combine and take apart transforms. A computing function checks its Lua
 * arguments, calls the matrix function that does the arithmetic, and hands the result to a push
 * overload, which makes a new script object. The operands stay unchanged except in setValue and
 * the property writes, which alter the object in place. Registration happens in the constructors
 * of the namespace-scope objects, in the order written, with scriptMethodsEnd last in the method
 * list.
 */
#include "ScriptMatrix.h"

#include "ScriptApi/ScriptVector.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/NativePush.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Utilities/Transforms.h"

#include <lua.hpp>
#include <string>

using namespace Scripting;

int Scripting::push(lua_State* state, const Matrix& matrix)
{
    return pushNew<ScriptMatrix>(state, matrix);
}

namespace
{

// No constructor registrar follows for this type, so the guarded default constructor stands and
// Matrix(5) gives the identity just like Matrix().
ScriptTypeInfo matrixInfo("Matrix", "Vantrel.ScriptMatrix", sizeof(ScriptMatrix),
                          {"", guardedConstructor<ScriptMatrix>}, {"", collectUserObject<ScriptMatrix>});
UserObjectMaker<ScriptMatrix> matrixMaker;

const glm::vec3& vectorAt(lua_State* state, int position)
{
    return *checkUserObject<vec3>(state, position);
}

const Matrix& matrixAt(lua_State* state, int position)
{
    return *checkUserObject<ScriptMatrix>(state, position);
}

int matrixTransform(lua_State* state)
{
    const Matrix& matrix = matrixAt(state, 1);
    return push(state, matrix.transform(vectorAt(state, 2)));
}

int matrixTransformCoord(lua_State* state)
{
    const Matrix& matrix = matrixAt(state, 1);
    return push(state, matrix.transformCoord(vectorAt(state, 2)));
}

int matrixTransformNormal(lua_State* state)
{
    const Matrix& matrix = matrixAt(state, 1);
    return push(state, matrix.transformNormal(vectorAt(state, 2)));
}

// The result undoes the matrix only for a rigid transform, that is rotation and translation; a
// scaled matrix breaks that precondition.
int matrixGetInverse(lua_State* state)
{
    return push(state, matrixAt(state, 1).getInverse());
}

// The element at row and column; an index outside 0..3 fails the call, so
// nothing beyond the 16 floats is ever read or written.
float& elementAt(lua_State* state, ScriptMatrix& matrix, int row, int column)
{
    // The check must stay ahead of the indexing, and throwError must not return, since the line
    // below would otherwise use the bad index.
    if (row < 0 || row > 3 || column < 0 || column > 3)
        throwError(state, "index out of range: row " + std::to_string(row) + ", column " + std::to_string(column));
    // Storage is by column, so the column index comes first: row 1, column 3 is float 3 * 4 + 1 =
    // 13, the y of the position.
    return matrix[column][row];
}

int matrixGetValue(lua_State* state)
{
    ScriptMatrix& matrix = *checkUserObject<ScriptMatrix>(state, 1);
    const int column = getInt(state, 3);
    const int row = getInt(state, 2);
    lua_pushnumber(state, lua_Number(elementAt(state, matrix, row, column)));
    return 1;
}

int matrixSetValue(lua_State* state)
{
    ScriptMatrix& matrix = *checkUserObject<ScriptMatrix>(state, 1);
    const float value = getFloat(state, 4);
    const int column = getInt(state, 3);
    const int row = getInt(state, 2);
    // Reached after every argument has passed its check, and elementAt throws before the store, so
    // a failed call leaves the matrix as it was.
    elementAt(state, matrix, row, column) = value;
    return 0;
}

// Lua calls __mul when either operand has it, so 2 * m also lands here; checking both positions
// turns that into a script error. The order counts: the product applies the left matrix first.
int matrixMultiply(lua_State* state)
{
    const Matrix& right = matrixAt(state, 2);
    const Matrix& left = matrixAt(state, 1);
    return push(state, left * right);
}

// Pushes a copy of the column, so changing the vector a script got from m.pos does not move the
// matrix; it has to be assigned back. False means that no name matched and nothing was pushed.
bool readMatrixProperty(lua_State* state, ScriptMatrix& matrix, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("right"):
        push(state, matrix.getRight());
        return true;
    case stringHashOf("up"):
        push(state, matrix.getUp());
        return true;
    case stringHashOf("look"):
        push(state, matrix.getLook());
        return true;
    case stringHashOf("translation"):
    case stringHashOf("pos"):
        push(state, matrix.getPosition());
        return true;
    default:
        return false;
    }
}

// The new value is at position 3, after object and key. vectorAt fails before the setter is
// called, so a value of the wrong type changes nothing.
bool writeMatrixProperty(lua_State* state, ScriptMatrix& matrix, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("right"):
        matrix.setRight(vectorAt(state, 3));
        return true;
    case stringHashOf("up"):
        matrix.setUp(vectorAt(state, 3));
        return true;
    case stringHashOf("look"):
        matrix.setLook(vectorAt(state, 3));
        return true;
    case stringHashOf("translation"):
    case stringHashOf("pos"):
        matrix.setPosition(vectorAt(state, 3));
        return true;
    default:
        return false;
    }
}

const auto matrixIndex = indexProperty<ScriptMatrix, readMatrixProperty>;
const auto matrixNewIndex = newIndexProperty<ScriptMatrix, writeMatrixProperty>;

ScriptMethodRegistrar matrixTransformMethod(matrixInfo, {"transform", matrixTransform});
ScriptMethodRegistrar matrixTransformCoordMethod(matrixInfo, {"transformCoord", matrixTransformCoord});
ScriptMethodRegistrar matrixTransformNormalMethod(matrixInfo, {"transformNormal", matrixTransformNormal});
ScriptMethodRegistrar matrixGetInverseMethod(matrixInfo, {"getInverse", matrixGetInverse});
ScriptMethodRegistrar matrixGetValueMethod(matrixInfo, {"getValue", matrixGetValue});
ScriptMethodRegistrar matrixSetValueMethod(matrixInfo, {"setValue", matrixSetValue});
ScriptMethodRegistrar matrixMultiplyMethod(matrixInfo, {"__mul", matrixMultiply});
ScriptGetterRegistrar matrixGetter(matrixInfo, {"__index", matrixIndex}, matrixIndex);
ScriptSetterRegistrar matrixSetter(matrixInfo, {"__newindex", matrixNewIndex}, matrixNewIndex);
ScriptMethodRegistrar matrixEnd(matrixInfo, scriptMethodsEnd);

// Global functions. Not constructors: a bad argument fails the script call.

int newMatrixLookUp(lua_State* state)
{
    // C++ leaves the order in which call arguments are evaluated open, so the later positions go
    // into locals first; this keeps the reading order from last to first here and in the functions
    // below.
    const glm::vec3 up = vectorAt(state, 2);
    return push(state, MatrixLookUp(vectorAt(state, 1), up));
}

int newMatrixLookUpRight(lua_State* state)
{
    const glm::vec3 right = vectorAt(state, 3);
    const glm::vec3 up = vectorAt(state, 2);
    return push(state, MatrixLookUpRight(vectorAt(state, 1), up, right));
}

int newMatrixLookUpPosition(lua_State* state)
{
    const glm::vec3 position = vectorAt(state, 3);
    const glm::vec3 up = vectorAt(state, 2);
    return push(state, MatrixLookUpPosition(vectorAt(state, 1), up, position));
}

int newTranslated(lua_State* state)
{
    const glm::vec3 offset = vectorAt(state, 2);
    return push(state, translate(matrixAt(state, 1), offset));
}

int newScaled(lua_State* state)
{
    const glm::vec3 factors = vectorAt(state, 2);
    return push(state, scale(matrixAt(state, 1), factors));
}

int newRotated(lua_State* state)
{
    const glm::vec3 axis = vectorAt(state, 3);
    const float angle = getFloat(state, 2);
    return push(state, rotate(matrixAt(state, 1), angle, axis));
}

int newLookAt(lua_State* state)
{
    const glm::vec3 up = vectorAt(state, 3);
    const glm::vec3 center = vectorAt(state, 2);
    return push(state, lookAt(vectorAt(state, 1), center, up));
}

int newPerspective(lua_State* state)
{
    const float zFar = getFloat(state, 4);
    const float zNear = getFloat(state, 3);
    const float aspect = getFloat(state, 2);
    return push(state, perspective(getFloat(state, 1), aspect, zNear, zFar));
}

// The order of the rows is what matrixScriptFunctions promises its callers. There is no closing
// null row, so a reader has to go by the vector's size.
const std::vector<luaL_Reg> matrixFunctions = {{"MatrixLookUp", newMatrixLookUp},
                                               {"MatrixLookUpRight", newMatrixLookUpRight},
                                               {"MatrixLookUpPosition", newMatrixLookUpPosition},
                                               {"translate", newTranslated},
                                               {"scale", newScaled},
                                               {"rotate", newRotated},
                                               {"lookAt", newLookAt},
                                               {"perspective", newPerspective}};

// Default here, where the material and plan bindings use Common: matrices are meant for every kind
// of script.
ScriptAPITypeRegistrar<ScriptMatrix> matrixInScripts(ScriptAPILayer::Default, 7);
ScriptAPIFunctionsRegistrar matrixFunctionsInScripts(ScriptAPILayer::Default, 2, matrixFunctions);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptMatrix>()
{
    return &matrixInfo;
}

const std::vector<luaL_Reg>& matrixScriptFunctions()
{
    return matrixFunctions;
}
