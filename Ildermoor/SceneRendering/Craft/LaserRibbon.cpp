/*
 * Turns a chain of points into camera-facing quads, written into a vertex array that the caller
 * has already sized. A first pass works out one normal per segment; a second averages the normals
 * of neighbouring segments, so that two segments meeting at a point open along the same vector and
 * their edges join without a gap. Nothing here grows the array, so the returned count tells the
 * caller how much of it was filled.
 */
#include "LaserRibbon.h"

#include <glm/geometric.hpp>

namespace
{

// The normal of the segment from a to b that faces the eye. Worked out with
// the unit direction, which gives the same normal without overflowing for
// segments of huge length.
glm::vec3 ribbonNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& eye)
{
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // Written as a negated test so that a length that is not a number also ends here instead of
    // reaching the division.
    if (!(length > 0.0f))
        return glm::vec3(0.0f);
    const glm::vec3 unit = along / length;
    const glm::vec3 nearest = a + unit * glm::dot(eye - a, unit);
    // Perpendicular to both the segment and the line of sight, so the quad shows its full width to
    // the eye. For a segment from the origin along x and an eye at (0, 0, 5), nearest is the
    // origin and (0, 0, -5) x (1, 0, 0) = (0, -5, 0), which normalises to (0, -1, 0).
    const glm::vec3 normal = glm::cross(nearest - eye, unit);
    const float size = glm::length(normal);
    return size > 0.0f ? normal / size : glm::vec3(0.0f);
}

void setRibbonVertex(ParticleVertex& vertex, const glm::vec3& position, const glm::vec4& color,
                     const glm::vec2& texcoord)
{
    vertex.position = position;
    vertex.color = color;
    vertex.texcoord = texcoord;
}

void writeRibbonSegment(ParticleVertex* out, const glm::vec3& from, const glm::vec3& to, const glm::vec3& opening,
                        const glm::vec3& closing, const LaserRibbonStyle& style)
{
    const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 centre(0.5f, 0.5f);
    const float aura = style.auraWidth * 0.5f;
    const float core = style.width * 0.5f;
    // Each group of four walks round the outline of its quad in the same sense, from the opening
    // edge to the closing edge; swapping two vertices would twist the quad.
    setRibbonVertex(out[0], from + aura * opening, black, centre);
    setRibbonVertex(out[1], from, style.outer, centre);
    setRibbonVertex(out[2], to, style.outer, centre);
    setRibbonVertex(out[3], to + aura * closing, black, centre);
    setRibbonVertex(out[4], from, style.outer, centre);
    setRibbonVertex(out[5], from - aura * opening, black, centre);
    setRibbonVertex(out[6], to - aura * closing, black, centre);
    setRibbonVertex(out[7], to, style.outer, centre);
    setRibbonVertex(out[8], from + core * opening, style.inner, glm::vec2(style.textureStart, 1.0f));
    setRibbonVertex(out[9], from - core * opening, style.inner, glm::vec2(style.textureStart, 0.0f));
    setRibbonVertex(out[10], to - core * closing, style.inner, glm::vec2(style.textureEnd, 0.0f));
    setRibbonVertex(out[11], to + core * closing, style.inner, glm::vec2(style.textureEnd, 1.0f));
}

} // namespace

std::size_t writeLaserRibbon(std::vector<ParticleVertex>& vertices, std::size_t first,
                             const std::vector<glm::vec3>& points, const LaserRibbonStyle& style, const glm::vec3& eye)
{
    // Also keeps size() - 1 below from wrapping round for an empty chain.
    if (points.size() < 2)
        return 0;
    const std::size_t segments = points.size() - 1;
    std::vector<glm::vec3> normals(segments);
    for (std::size_t k = 0; k < segments; ++k)
        normals[k] = ribbonNormal(points[k], points[k + 1], eye);

    std::size_t written = 0;
    for (std::size_t k = 0; k < segments; ++k)
    {
        // A segment is written whole or not at all: with room for 30 vertices two segments go in,
        // and the third, which would need 36, ends the loop.
        if (first + written + laserVerticesPerSegment > vertices.size())
            break;
        // The average is shorter than 1 at a bend: normals at a right angle give a length of about
        // 0.71, so the ribbon narrows there.
        const glm::vec3 opening = k == 0 ? normals[0] : (normals[k - 1] + normals[k]) * 0.5f;
        const glm::vec3 closing = k + 1 == segments ? normals[k] : (normals[k] + normals[k + 1]) * 0.5f;
        writeRibbonSegment(&vertices[first + written], points[k], points[k + 1], opening, closing, style);
        written += laserVerticesPerSegment;
    }
    return written;
}
