/*
 * Keeps a list of coloured billboard records and writes them as quads into a stream. The
 * constructor fixes the number and the colours; each scatter overwrites positions and sizes, so
 * one cloud can fill several streams with different clusters, and getRecords shows the latest
 * placing.
 */
#include "NebulaCloud.h"

#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Utilities/Random.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace
{

// The cube around the origin from which a cloud's centre and each record's
// offset are drawn, and the range of the records' edge lengths.
const float nebulaSpread = 3.0f;
const float nebulaMinimumSize = 0.75f;
const float nebulaMaximumSize = 1.5f;
const std::size_t verticesPerNebulaQuad = 4;

} // namespace

NebulaCloud::NebulaCloud(const Color& first, const Color& second, float alpha, int count, Random& random)
{
    const glm::vec3 from = first.toVec3();
    const glm::vec3 to = second.toVec3();
    for (int i = 0; i < count; ++i)
    {
        const float u = std::clamp(random.getFloat(0.0f, 1.0f), 0.0f, 1.0f);
        ParticleVertex record;
        record.color = glm::vec4(from + u * (to - from), alpha);
        records.push_back(record);
    }
}

void NebulaCloud::scatter(BillboardStream& stream, Random& random)
{
    const glm::vec3 centre = random.getVector(-nebulaSpread, nebulaSpread);
    // All records are placed before the first quad is written, which keeps the order of the draws:
    // every offset and size, then the directions.
    for (ParticleVertex& record : records)
    {
        const glm::vec3 offset = random.getVector(-nebulaSpread, nebulaSpread);
        record.size = random.getFloat(nebulaMinimumSize, nebulaMaximumSize);
        record.position = normalizeOrZero(centre + offset);
    }

    std::vector<ParticleVertex>& vertices = stream.lock();
    std::size_t written = 0;
    for (const ParticleVertex& record : records)
    {
        // Stops at the first quad that would not fit whole: a list of 10 vertices takes 2 quads,
        // and no directions are drawn for the other records.
        if (written + verticesPerNebulaQuad > vertices.size())
            break;
        writeQuad(record, random.getDirection(), &vertices[written]);
        written += verticesPerNebulaQuad;
    }
    stream.unlock(unsigned(written));
}

void NebulaCloud::writeQuad(const ParticleVertex& record, const glm::vec3& direction, ParticleVertex* corners)
{
    const glm::vec3& p = record.position;
    // For p = (0, 0, 1) and direction (1, 0, 0), t is (1, 0, 0) and s is (0, 1, 0); with size 1
    // the first corner is (-0.5, -0.5, 1) and the third (0.5, 0.5, 1). A direction parallel to p
    // makes both zero, and the quad shrinks to a point.
    const glm::vec3 t = normalizeOrZero(glm::cross(p, glm::cross(direction, p)));
    const glm::vec3 s = normalizeOrZero(glm::cross(p, direction));
    const float h = record.size / 2.0f;
    const glm::vec3 positions[] = {p - s * h - t * h, p + t * h - s * h, p + t * h + s * h, p - t * h + s * h};
    const glm::vec2 texcoords[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (std::size_t corner = 0; corner < verticesPerNebulaQuad; ++corner)
    {
        corners[corner].position = positions[corner];
        corners[corner].color = record.color;
        corners[corner].texcoord = texcoords[corner];
    }
}
