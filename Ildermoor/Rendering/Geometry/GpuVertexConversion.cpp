/*
 * Turns the full vertex of main memory into each GPU format, one overload per target type. The
 * three formats with the same basic fields share a template and add their own extras after it; the
 * others are filled field by field. The effect format has no use for the stored texture coordinate
 * and derives one from position and face number instead.
 */
#include "GpuVertexConversion.h"

#include "EffectVertex.h"
#include "FullVertex.h"
#include "IndexedUtilVertex.h"
#include "IndexedVertex.h"
#include "NormalMappedVertex.h"
#include "Vertex.h"
#include "Vertex2D.h"

#include "Plans/Direction.h"

#include <cstdint>

namespace
{

// The fields that Vertex, IndexedVertex and IndexedUtilVertex share.
template <typename Format> void fillPlainVertexFields(Format& target, const FullVertex& source)
{
    // Works for any format whose members carry these four names; a format lacking one fails to
    // compile here.
    target.position = source.position;
    target.normal = source.normal;
    target.texcoord = source.texcoord;
    target.color = source.color.toVec4();
}

} // namespace

glm::vec2 faceProjection(const FullVertex& source)
{
    const glm::vec3& p = source.position;
    // The index field is not checked on upload, so a value outside the six
    // directions projects to the origin instead of throwing as Direction would.
    switch (DirectionType(source.index))
    {
    // Both signs of an axis share a case, so opposite faces get the same, unmirrored coordinates:
    // position (1, 2, 3) gives (3, 2) for index 0 and 1 alike.
    case DirectionType::NegativeX:
    case DirectionType::PositiveX:
        return {p.z, p.y};
    case DirectionType::NegativeY:
    case DirectionType::PositiveY:
        return {p.x, p.z};
    case DirectionType::NegativeZ:
    case DirectionType::PositiveZ:
        return {p.x, p.y};
    }
    // Reached when no case matches, for example with index 6.
    return {0.0f, 0.0f};
}

void fillGpuVertex(Vertex& target, const FullVertex& source)
{
    fillPlainVertexFields(target, source);
}

void fillGpuVertex(IndexedVertex& target, const FullVertex& source)
{
    fillPlainVertexFields(target, source);
    target.index = source.index;
}

void fillGpuVertex(IndexedUtilVertex& target, const FullVertex& source)
{
    fillPlainVertexFields(target, source);
    target.util0 = source.util0;
    target.util1 = source.util1;
    target.index = source.index;
}

void fillGpuVertex(NormalMappedVertex& target, const FullVertex& source)
{
    target.position = source.position;
    target.normal = source.normal;
    target.tangent = source.tangent;
    target.bitangent = source.bitangent;
    target.texcoord = source.texcoord;
    target.color = source.color.toVec4();
}

void fillGpuVertex(Vertex2D& target, const FullVertex& source)
{
    target.position = source.position;
    target.color = source.color.toVec4();
    target.texcoord = source.texcoord;
}

void fillGpuVertex(EffectVertex& target, const FullVertex& source)
{
    target.position = source.position;
    // Depends on source.index holding a face number in the order of DirectionType.
    target.texcoord = faceProjection(source);
}
