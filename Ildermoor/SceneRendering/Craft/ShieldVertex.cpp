/*
 * Describes the shield vertex to OpenGL and fills it from the general FullVertex. Enabling and
 * disabling read the same attribute table, so both cover the same locations.
 */
#include "ShieldVertex.h"

#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/GpuVertexConversion.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSetDefinitions.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLayout.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// Four vectors of three floats and one of two: 4 x 12 + 8 = 56 bytes, with no padding. A new
// member stops the build here as a reminder to extend the table.
static_assert(sizeof(ShieldVertex) == 56, "the vertex buffer's stride");

constexpr VertexAttribute shieldVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(ShieldVertex, position)},
    {LOCATION_NORMAL, 3, offsetof(ShieldVertex, normal)},
    {LOCATION_TEXWORLD, 2, offsetof(ShieldVertex, texWorld)},
    {LOCATION_TANGENT, 3, offsetof(ShieldVertex, tangent)},
    {LOCATION_BITANGENT, 3, offsetof(ShieldVertex, bitangent)},
};

} // namespace

void ShieldVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(shieldVertexAttributes, sizeof(ShieldVertex));
}

void ShieldVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(shieldVertexAttributes);
}

void fillGpuVertex(ShieldVertex& target, const FullVertex& source)
{
    target.position = source.position;
    target.normal = source.normal;
    // The one value that is computed from the source vertex instead of copied.
    target.texWorld = faceProjection(source);
    target.tangent = source.tangent;
    target.bitangent = source.bitangent;
}

// Emits the template's code for this vertex type in this translation unit, where its definitions
// are included.
template class IndexedSubSet<ShieldVertex>;
