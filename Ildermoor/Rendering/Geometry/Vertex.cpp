/*
 * Describes the plain lit vertex to OpenGL, with one table for enabling and disabling its arrays.
 */
#include "Vertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// Also the stride with which SharedVertexLineSubSet reads this format: 3 + 3 + 2 + 4 = 12 floats.
static_assert(sizeof(Vertex) == 48, "the vertex buffer's stride");

constexpr VertexAttribute vertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(Vertex, position)},
    {LOCATION_NORMAL, 3, offsetof(Vertex, normal)},
    {LOCATION_TEXCOORD, 2, offsetof(Vertex, texcoord)},
    {LOCATION_COLOR, 4, offsetof(Vertex, color)},
};

} // namespace

void Vertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(vertexAttributes, sizeof(Vertex));
}

void Vertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(vertexAttributes);
}
