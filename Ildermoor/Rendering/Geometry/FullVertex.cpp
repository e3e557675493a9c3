/*
 * Blends two full vertices into a new one, leaving both inputs unchanged. Float fields go through
 * one shared formula, the matrix column by column and the colour by way of floats, while the two
 * integers are taken from the first vertex.
 */
#include "FullVertex.h"

namespace
{

// The vectors before the colour take 68 bytes, colour and integers 12, the matrix 64 and the two
// util vectors 32.
static_assert(sizeof(FullVertex) == 176, "the full vertex has no padding");

template <typename Value> Value lerpVertexFloats(const Value& a, const Value& b, float t)
{
    return a + (b - a) * t;
}

Matrix lerpVertexMatrix(const Matrix& a, const Matrix& b, float t)
{
    glm::mat4 result(0.0f);
    for (int column = 0; column < 4; ++column)
        result[column] = lerpVertexFloats(a[column], b[column], t);
    return Matrix(result);
}

} // namespace

FullVertex lerp(const FullVertex& a, const FullVertex& b, float t)
{
    FullVertex result;
    result.position = lerpVertexFloats(a.position, b.position, t);
    result.normal = lerpVertexFloats(a.normal, b.normal, t);
    result.tangent = lerpVertexFloats(a.tangent, b.tangent, t);
    result.bitangent = lerpVertexFloats(a.bitangent, b.bitangent, t);
    result.texcoord = lerpVertexFloats(a.texcoord, b.texcoord, t);
    result.light = lerpVertexFloats(a.light, b.light, t);
    result.color = Color(lerpVertexFloats(a.color.toVec4(), b.color.toVec4(), t));
    // Face numbers can't be blended: halfway between 0 and 4 would name face 2, an unrelated one.
    result.index = a.index;
    result.secondIndex = a.secondIndex;
    result.matrix = lerpVertexMatrix(a.matrix, b.matrix, t);
    result.util0 = lerpVertexFloats(a.util0, b.util0, t);
    result.util1 = lerpVertexFloats(a.util1, b.util1, t);
    return result;
}
