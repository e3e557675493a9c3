#include "BillboardVisualizer.h"

#include "BillboardStream.h"

#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace
{

// The factor that scales a vector of the squared length to the given length;
// 0 for the zero vector, which so stays zero.
inline float billboardAxisScale(float squaredLength, float length)
{
    return squaredLength > 0.0f ? length / std::sqrt(squaredLength) : 0.0f;
}

} // namespace

void BillboardVisualizer::fillBillboards(BillboardStream& stream, const glm::vec3& eyePoint,
                                         const glm::vec3& upVector) const
{
    static const glm::vec2 cornerTexcoords[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

    // Copies, as are the record's fields below: the writes into the list
    // might otherwise change them as far as the compiler knows, which would
    // reload them after every write.
    const glm::vec3 eye = eyePoint;
    const glm::vec3 up = upVector;
    // Without records the stream's list is not needed (nor made, if it has
    // never been written).
    if (particles->empty())
    {
        stream.unlock(0);
        return;
    }
    std::vector<ParticleVertex>& list = stream.lock();
    const size_t capacity = list.size();
    size_t written = 0;
    for (const ParticleVertex& record : *particles)
    {
        if (written >= capacity)
            break;
        const glm::vec3 centre = record.position;
        const glm::vec4 colour = record.color;
        const glm::vec3 toEye = eye - centre;
        const glm::vec3 across = glm::cross(up, toEye);
        const glm::vec3 above = glm::cross(toEye, across);
        const float half = record.size * 0.5f;
        const glm::vec3 right = across * billboardAxisScale(glm::dot(across, across), half);
        const glm::vec3 upward = above * billboardAxisScale(glm::dot(above, above), half);
        const glm::vec3 left = centre - right;
        const glm::vec3 farRight = centre + right;
        ParticleVertex* quad = &list[written];
        // Straight writes for a whole quad keep the corners in registers.
        if (capacity - written >= 4)
        {
            quad[0].position = left - upward;
            quad[1].position = left + upward;
            quad[2].position = farRight + upward;
            quad[3].position = farRight - upward;
            for (size_t corner = 0; corner < 4; ++corner)
            {
                quad[corner].color = colour;
                quad[corner].texcoord = cornerTexcoords[corner];
            }
            written += 4;
            continue;
        }
        // The list ends inside this quad.
        const glm::vec3 positions[3] = {left - upward, left + upward, farRight + upward};
        for (size_t corner = 0; written < capacity; ++corner, ++written)
        {
            quad[corner].position = positions[corner];
            quad[corner].color = colour;
            quad[corner].texcoord = cornerTexcoords[corner];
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
