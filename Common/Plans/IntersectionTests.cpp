/*
 * Answers overlap, hit and distance questions about boxes, spheres, segments and rays. The
 * axis-aligned box and ray tests hand the box's lower and upper corners to shared bounds helpers,
 * and the full ray hit builds on the plain entry test before it picks a face. A placed shape is
 * turned into planes once per call, and the points are then checked against those. The gap between
 * two placed boxes is found by iteration, working in each box's own space.
 */
#include "IntersectionTests.h"

#include "BoundsTests.h"

#include "Utilities/Plane.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace
{

float squaredLength(const glm::vec3& v)
{
    return glm::dot(v, v);
}

// The face of the box whose plane lies nearest the point, as a Direction value.
int nearestFace(const glm::vec3& point, const glm::vec3& min, const glm::vec3& max)
{
    int face = 0;
    float nearest = std::abs(point.x - min.x);
    for (int axis = 0; axis < 3; ++axis)
    {
        const float distances[2] = {std::abs(point[axis] - min[axis]), std::abs(point[axis] - max[axis])};
        for (int side = 0; side < 2; ++side)
        {
            if (distances[side] < nearest)
            {
                nearest = distances[side];
                // Side 0 is the min face and side 1 the max face, matching the Direction values:
                // axis 1 with side 1 gives 3, which is "y".
                face = axis * 2 + side;
            }
        }
    }
    return face;
}

// A point is inside when no face plane has a positive signed distance to it.
bool insideAllPlanes(const std::vector<Plane>& planes, const glm::vec3& point)
{
    return std::none_of(planes.begin(), planes.end(),
                        [&point](const Plane& plane) { return glm::dot(plane.normal, point - plane.point) > 0.0f; });
}

} // namespace

bool boxesIntersect(const Box& a, const Box& b)
{
    // The argument order counts: with the other axes overlapping, a over 0..1 and b over 1..2 on x
    // meet, but with the two swapped they do not.
    return boundsMeet(a.getLower(), a.getUpper(), b.getLower(), b.getUpper());
}

bool sphereIntersectsBox(const Box& box, const Sphere& sphere)
{
    return Box::distance2To(sphere.center, box) <= sphere.radius * sphere.radius;
}

bool intersectsSegment(const Sphere& sphere, const Ray& segment)
{
    const float squaredRadius = sphere.radius * sphere.radius;
    const glm::vec3& start = segment.origin;
    const glm::vec3& direction = segment.direction;
    const glm::vec3 end = start + direction;
    if (squaredRadius > squaredLength(start - sphere.center) || squaredRadius > squaredLength(end - sphere.center))
        return true;

    const glm::vec3 toCenter = sphere.center - start;
    // The cross product with a unit vector has the length of the centre's distance from the line.
    // The negated comparison also rejects NaN, so a zero direction ends here without a hit.
    if (!(squaredRadius > squaredLength(glm::cross(toCenter, normalizeFast(direction)))))
        return false;
    // The line passes close enough; the foot of the perpendicular must lie
    // between the two ends.
    if (glm::dot(toCenter, direction) < 0.0f)
        return false;
    // Negative when the centre lies past the end. For a segment from (0, 0, 0) along (10, 0, 0), a
    // sphere of radius 2 at (12, 1, 0) passes the line test at distance 1, but 10 * (10 - 12) =
    // -20 rejects it.
    return glm::dot(direction, end - sphere.center) >= 0.0f;
}

bool rayEntersBox(const Box& box, const Ray& ray, float t0, float t1, float& enter)
{
    float exit = 0.0f;
    return rayEntersBounds(box.getLower(), box.getUpper(), ray, t0, t1, enter, exit);
}

bool rayIntersectsBox(const Box& box, const Ray& ray, glm::vec3& hit, int& face, float t0, float t1)
{
    float enter = 0.0f;
    if (!rayEntersBox(box, ray, t0, t1, enter))
        return false;

    hit = ray.origin + ray.direction * enter;
    face = nearestFace(hit, box.getLower(), box.getUpper());
    return true;
}

unsigned countPointsInsideShape(const Box& shape, const Matrix& m, const std::vector<glm::vec3>& points)
{
    std::vector<Plane> planes;
    shape.getPlanes(planes, m);
    return unsigned(std::count_if(points.begin(), points.end(),
                                  [&planes](const glm::vec3& point) { return insideAllPlanes(planes, point); }));
}

unsigned countPointsInsideShape(const Box& shape, const Matrix& m, const std::vector<glm::vec3>& points,
                                std::vector<uint32_t>& insideMask)
{
    std::vector<Plane> planes;
    shape.getPlanes(planes, m);
    // Rounded up to whole words: 32 points need one, 33 need two.
    const std::size_t words = (points.size() + 31) / 32;
    if (insideMask.size() < words)
        insideMask.resize(words, 0u);

    unsigned count = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Point 37 is bit 5 of word 1.
        const uint32_t bit = 1u << (i % 32);
        if (insideAllPlanes(planes, points[i]))
        {
            insideMask[i / 32] |= bit;
            ++count;
        }
        else
            insideMask[i / 32] &= ~bit;
    }
    return count;
}

float approximateDistance2(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB)
{
    const Matrix intoA = placementA.getInverse();
    const Matrix intoB = placementB.getInverse();

    glm::vec3 onB;
    Box::distance2To(intoB.transformCoord(a.position), b, onB);
    glm::vec3 current = placementB.transformCoord(onB);
    float gap = 0.0f;
    for (int round = 0; round < 5; ++round)
    {
        glm::vec3 onA;
        Box::distance2To(intoA.transformCoord(current), a, onA);
        // Measured in b's own space, where b is axis-aligned. Rigid placements keep lengths, so
        // this is also the gap in the common space; a scaling matrix would distort it.
        gap = Box::distance2To(intoB.transformCoord(placementA.transformCoord(onA)), b, onB);
        current = placementB.transformCoord(onB);
    }
    return gap;
}

float approximateDistance(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB)
{
    return std::sqrt(approximateDistance2(a, placementA, b, placementB));
}
