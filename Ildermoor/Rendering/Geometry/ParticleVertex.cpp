/*
 * Describes a particle's vertex to OpenGL from one table, used for both enabling and disabling its
 * arrays.
 */
#include "ParticleVertex.h"

#include "VertexAttributeLayout.h"
#include "VertexAttributeLocations.h"

#include <cstddef>

namespace
{

// With no padding the offsets are 0, 12 for the size, 16 for the colour and 32 for the texcoord,
// ending at 40.
static_assert(sizeof(ParticleVertex) == 40, "the vertex buffer's stride");

constexpr VertexAttribute particleVertexAttributes[] = {
    {LOCATION_POSITION, 3, offsetof(ParticleVertex, position)},
    {LOCATION_SIZE, 1, offsetof(ParticleVertex, size)},
    {LOCATION_COLOR, 4, offsetof(ParticleVertex, color)},
    {LOCATION_TEXCOORD, 2, offsetof(ParticleVertex, texcoord)},
};

} // namespace

void ParticleVertex::setVertexAttributes()
{
    VertexAttributeLayout::enable(particleVertexAttributes, sizeof(ParticleVertex));
}

void ParticleVertex::unsetVertexAttributes()
{
    VertexAttributeLayout::disable(particleVertexAttributes);
}
