// The fields that the two block vertex formats share, filled alike from a
// full vertex: the plain fields copied, texWorld by faceProjection, the
// colour as four floats, the index unchanged.
//
// Threads: a plain function of its arguments; any thread.
#pragma once

#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/GpuVertexConversion.h"

namespace cp
{

template <typename Format> void fillBlockVertexFields(Format& target, const FullVertex& source)
{
    target.position = source.position;
    target.normal = source.normal;
    target.tangent = source.tangent;
    target.bitangent = source.bitangent;
    target.texcoord = source.texcoord;
    target.texWorld = faceProjection(source);
    target.color = source.color.toVec4();
    target.light = source.light;
    target.index = source.index;
}

} // namespace cp
