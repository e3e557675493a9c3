/*
 * Appends evenly spaced points to a borrowed vertex list, with one running index shared by
 * successive rows. The shorter write is the tapering one with a shrink of 1.
 */
#include "PointRowWriter.h"

#include <cmath>

void PointRowWriter::write(const glm::vec3& start, const glm::vec3& step, float count, float size,
                           const glm::vec4& color)
{
    write(start, step, count, size, 1.0f, color);
}

void PointRowWriter::write(const glm::vec3& start, const glm::vec3& step, float count, float size, float shrink,
                           const glm::vec4& color)
{
    const std::size_t points = pointsFor(count, vertices.size() - used);
    float pointSize = size;
    for (std::size_t k = 0; k < points; ++k)
    {
        ParticleVertex& vertex = vertices[used++];
        // The first point without the step: a row of one point may have a
        // step that is not finite.
        vertex.position = k == 0 ? start : start + step * float(k);
        vertex.size = pointSize;
        vertex.color = color;
        pointSize *= shrink;
    }
}

std::size_t PointRowWriter::pointsFor(float count, std::size_t room)
{
    // Infinity lands here too, so it gives one point, whereas a huge finite count fills the room.
    if (!std::isfinite(count))
        return room > 0 ? 1 : 0;
    if (count < 1.0f)
        return 0;
    const float whole = std::floor(count);
    // Compared as floats before the cast, which would be undefined for an oversized value: 7.9
    // gives 7, or 5 with room for 5.
    if (whole >= float(room))
        return room;
    return std::size_t(whole);
}
