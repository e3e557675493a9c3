/*
 * Describes to OpenGL a vertex with normal, tangent and bitangent but no index, so that all its
 * attributes are read as floats. One table serves both enabling and disabling.
 */
#include "NormalMappedVertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// Four vectors of 3 floats, one of 2 and one of 4 make 18 floats, or 72 bytes.
static_assert(sizeof(NormalMappedVertex) == 72, "the vertex buffer's stride");

constexpr VertexAttribute normalMappedVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(NormalMappedVertex, position)},
    {LOCATION_NORMAL, 3, offsetof(NormalMappedVertex, normal)},
    {LOCATION_TANGENT, 3, offsetof(NormalMappedVertex, tangent)},
    {LOCATION_BITANGENT, 3, offsetof(NormalMappedVertex, bitangent)},
    {LOCATION_TEXCOORD, 2, offsetof(NormalMappedVertex, texcoord)},
    {LOCATION_COLOR, 4, offsetof(NormalMappedVertex, color)},
};

} // namespace

void NormalMappedVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(normalMappedVertexAttributes, sizeof(NormalMappedVertex));
}

void NormalMappedVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(normalMappedVertexAttributes);
}
