/*
 * Describes a lit, coloured vertex with an integer index to OpenGL, passing one table to the
 * shared layout code for both switching the arrays on and off.
 */
#include "IndexedVertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// The table's 3 + 3 + 2 + 4 + 1 = 13 four-byte values fill 52 bytes without padding.
static_assert(sizeof(IndexedVertex) == 52, "the vertex buffer's stride");

constexpr VertexAttribute indexedVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(IndexedVertex, position)}, {LOCATION_NORMAL, 3, offsetof(IndexedVertex, normal)},
    {LOCATION_TEXCOORD, 2, offsetof(IndexedVertex, texcoord)}, {LOCATION_COLOR, 4, offsetof(IndexedVertex, color)},
    {LOCATION_INDEX, 1, offsetof(IndexedVertex, index)},
};

} // namespace

void IndexedVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(indexedVertexAttributes, sizeof(IndexedVertex));
}

void IndexedVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(indexedVertexAttributes);
}
