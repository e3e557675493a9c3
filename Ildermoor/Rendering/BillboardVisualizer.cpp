/*
 * Expands each particle into four corner vertices of a quad that faces the eye, and builds the
 * plane such a quad lies in. The vertices go straight into the list that the stream hands out on
 * lock; unlock then receives the number really written, so old entries behind them are not
 * counted. Particles that no longer fit the list are dropped.
 */
#include "BillboardVisualizer.h"

#include "BillboardStream.h"

#include "Utilities/VectorMath.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

void BillboardVisualizer::fillBillboards(BillboardStream& stream, const glm::vec3& eye, const glm::vec3& up) const
{
    static const glm::vec2 cornerTexcoords[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    // The signs of the right and up axes per corner, in the order of the texture coordinates.
    static const glm::vec2 cornerSigns[4] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};

    std::vector<ParticleVertex>& list = stream.lock();
    const size_t capacity = list.size();
    size_t written = 0;
    for (const ParticleVertex& record : *particles)
    {
        if (written >= capacity)
            break;
        const glm::vec3 toEye = eye - record.position;
        // With up +Y and the eye towards +Z, across points to +X and the second cross product to
        // +Y. When up lies along the line to the eye both axes become zero and the quad shrinks to
        // a point.
        const glm::vec3 across = glm::cross(up, toEye);
        const float half = record.size * 0.5f;
        const glm::vec3 right = normalizeOrZero(across) * half;
        const glm::vec3 upward = normalizeOrZero(glm::cross(toEye, across)) * half;
        for (int corner = 0; corner < 4 && written < capacity; ++corner, ++written)
        {
            ParticleVertex& vertex = list[written];
            vertex.position = record.position + cornerSigns[corner].x * right + cornerSigns[corner].y * upward;
            vertex.color = record.color;
            vertex.texcoord = cornerTexcoords[corner];
        }
    }
    stream.unlock(unsigned(written));
}

Plane billboardPlane(const glm::vec3& centre, const glm::vec3& eye, const glm::vec3& up)
{
    const glm::vec3 toEye = eye - centre;
    const glm::vec3 across = glm::cross(up, toEye);
    const glm::vec3 upward = glm::cross(toEye, across);
    return Plane(centre, centre + upward, centre + across);
}
