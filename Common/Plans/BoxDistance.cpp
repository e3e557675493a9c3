// The axis-aligned tests of Box: containment in another box and distances
// from points.
#include "Box.h"

#include "BoundsTests.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

// Strict on all three axes, so sharing a single face plane is enough to fail and no box is inside
// itself. A box spanning 0 to 2 on x is not inside one spanning 0 to 3, because the lower faces
// coincide.
bool Box::isInside(const Box& other) const
{
    return glm::all(glm::greaterThan(getLower(), other.getLower())) &&
           glm::all(glm::lessThan(getUpper(), other.getUpper()));
}

float Box::distance2To(const glm::vec3& point, const Box& box)
{
    glm::vec3 closest;
    return distance2To(point, box, closest);
}

float Box::distance2To(const glm::vec3& point, const Box& box, glm::vec3& closest)
{
    return distance2ToBounds(point, box.getLower(), box.getUpper(), closest);
}

float Box::distanceTo(const glm::vec3& point, const Box& box)
{
    return std::sqrt(distance2To(point, box));
}

float Box::distanceTo(const glm::vec3& point, const Box& box, glm::vec3& closest)
{
    return std::sqrt(distance2To(point, box, closest));
}

float Box::distance2To(const glm::vec3& point, const Box& box, const Matrix& placement)
{
    glm::vec3 closest;
    return distance2To(point, box, placement, closest);
}

float Box::distance2To(const glm::vec3& point, const Box& box, const Matrix& placement, glm::vec3& closest)
{
    // Moving the point into the box's own space lets the unplaced test do the work. The distance
    // is therefore measured in that space and equals the placed one only while the placement
    // preserves lengths.
    const float distance2 = distance2To(placement.getInverse().transformCoord(point), box, closest);
    // The closest point comes back in box space and has to return to the space of the given point.
    closest = placement.transformCoord(closest);
    return distance2;
}

float Box::distanceTo(const glm::vec3& point, const Box& box, const Matrix& placement)
{
    return std::sqrt(distance2To(point, box, placement));
}

float Box::distanceTo(const glm::vec3& point, const Box& box, const Matrix& placement, glm::vec3& closest)
{
    return std::sqrt(distance2To(point, box, placement, closest));
}
