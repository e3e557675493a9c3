/*
 * Describes the 2D vertex to OpenGL, with one table for enabling and disabling.
 */
#include "Vertex2D.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

static_assert(sizeof(Vertex2D) == 36, "the vertex buffer's stride");

// Here the colour comes before the texcoord, which therefore starts at byte 28, after 3 + 4
// floats.
constexpr VertexAttribute vertex2DAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(Vertex2D, position)},
    {LOCATION_COLOR, 4, offsetof(Vertex2D, color)},
    {LOCATION_TEXCOORD, 2, offsetof(Vertex2D, texcoord)},
};

} // namespace

void Vertex2D::setVertexAttributes()
{
    VertexAttributeLayout::enable(vertex2DAttributes, sizeof(Vertex2D));
}

void Vertex2D::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(vertex2DAttributes);
}
