// Writes rows of point sprites (the streaks of sparks, the trails of
// projectiles, the speed streaks) into the vertex list of a stream, from its
// start, until the list is full. A row is count points start + step * k for
// k = 0 to count - 1; the first point lies at start itself.
//
// The count arrives as a float (a length over a spacing), which may be
// huge or not finite for a zero size or an extreme speed. It is never
// converted as it is: its whole part is limited to the room left first, and
// a count that is not finite writes the first point only. A count of 0 or
// less writes nothing.
//
// The writer does not own the list, which must outlive it. Vertices get
// position, size and colour; their texture coordinate stays as it was.
//
// Threads: a plain object over the caller's list; no lock.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class PointRowWriter
{
public:
    explicit PointRowWriter(std::vector<ParticleVertex>& vertices) : vertices(vertices) {}

    // Every point of the row has the same size.
    void write(const glm::vec3& start, const glm::vec3& step, float count, float size, const glm::vec4& color);
    // Point k has size * shrink^k.
    void write(const glm::vec3& start, const glm::vec3& step, float count, float size, float shrink,
               const glm::vec4& color);

    // The points written so far.
    std::size_t getCount() const { return used; }
    bool isFull() const { return used >= vertices.size(); }

    // The points that a count writes into the room left.
    static std::size_t pointsFor(float count, std::size_t room);

private:
    std::vector<ParticleVertex>& vertices;
    std::size_t used = 0;
};
