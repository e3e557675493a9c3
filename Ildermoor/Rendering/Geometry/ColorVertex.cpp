/*
 * Describes ColorVertex to the vertex array through one attribute table, which both enabling and
 * disabling read, so the two cover the same locations.
 */
#include "ColorVertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

static_assert(sizeof(ColorVertex) == 28, "the vertex buffer's stride");

// Three position floats and four colour floats fill the 28-byte stride: 12 + 16.
constexpr VertexAttribute colorVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(ColorVertex, position)},
    {LOCATION_COLOR, 4, offsetof(ColorVertex, color)},
};

} // namespace

void ColorVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(colorVertexAttributes, sizeof(ColorVertex));
}

void ColorVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(colorVertexAttributes);
}
