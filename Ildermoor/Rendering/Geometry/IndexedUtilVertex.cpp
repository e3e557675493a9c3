/*
 * Tells OpenGL how to read a vertex that carries two util vectors and an integer index. One table
 * drives both enabling and disabling, so both touch the same locations; the caller binds the
 * vertex buffer before enabling.
 */
#include "IndexedUtilVertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// Holds only without padding: 3 + 3 + 2 + 4 + 4 + 4 + 1 = 21 four-byte values.
static_assert(sizeof(IndexedUtilVertex) == 84, "the vertex buffer's stride");

constexpr VertexAttribute indexedUtilVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(IndexedUtilVertex, position)},
    {LOCATION_NORMAL, 3, offsetof(IndexedUtilVertex, normal)},
    {LOCATION_TEXCOORD, 2, offsetof(IndexedUtilVertex, texcoord)},
    {LOCATION_COLOR, 4, offsetof(IndexedUtilVertex, color)},
    {LOCATION_UTIL0, 4, offsetof(IndexedUtilVertex, util0)},
    {LOCATION_UTIL1, 4, offsetof(IndexedUtilVertex, util1)},
    {LOCATION_INDEX, 1, offsetof(IndexedUtilVertex, index)},
};

} // namespace

void IndexedUtilVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(indexedUtilVertexAttributes, sizeof(IndexedUtilVertex));
}

void IndexedUtilVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(indexedUtilVertexAttributes);
}
