/*
 * Describes to OpenGL a vertex with a full tangent frame and an integer index. Setting and
 * unsetting walk the same table, so a field added to the structure needs an entry there and a new
 * stride in the assertion.
 */
#include "NormalMappedIndexedVertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// The table lists 3 + 3 + 3 + 3 + 2 + 4 + 1 = 19 four-byte values, so 76 bytes leave no padding.
static_assert(sizeof(NormalMappedIndexedVertex) == 76, "the vertex buffer's stride");

constexpr VertexAttribute normalMappedIndexedVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(NormalMappedIndexedVertex, position)},
    {LOCATION_NORMAL, 3, offsetof(NormalMappedIndexedVertex, normal)},
    {LOCATION_TANGENT, 3, offsetof(NormalMappedIndexedVertex, tangent)},
    {LOCATION_BITANGENT, 3, offsetof(NormalMappedIndexedVertex, bitangent)},
    {LOCATION_TEXCOORD, 2, offsetof(NormalMappedIndexedVertex, texcoord)},
    {LOCATION_COLOR, 4, offsetof(NormalMappedIndexedVertex, color)},
    {LOCATION_INDEX, 1, offsetof(NormalMappedIndexedVertex, index)},
};

} // namespace

void NormalMappedIndexedVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(normalMappedIndexedVertexAttributes, sizeof(NormalMappedIndexedVertex));
}

void NormalMappedIndexedVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(normalMappedIndexedVertexAttributes);
}
