/*
 * Tests segments for crossing by solving for a parameter along each, and measures points by
 * projecting them onto the segment and clamping to its ends. The tests read only p1 and p2; a, b
 * and c are set at construction and do not follow later changes to the ends.
 */
#include "Line2D.h"

#include <cmath>
#include <glm/geometric.hpp>

// c is computed from a and b, so both must stay declared before it in the class.
Line2D::Line2D(const glm::vec2& p1, const glm::vec2& p2)
    : p1(p1), p2(p2), a(p2.y - p1.y), b(p1.x - p2.x), c(b * p1.y + a * p1.x)
{
}

bool Line2D::intersects(const Line2D& other) const
{
    const glm::vec2& q1 = other.p1;
    const glm::vec2& q2 = other.p2;
    const float denominator = (q2.y - q1.y) * (p2.x - p1.x) - (q2.x - q1.x) * (p2.y - p1.y);
    if (denominator == 0.0f)
        return false;
    // For (0, 0)-(4, 0) against (1, -1)-(1, 3) the denominator is 16 and ua = ub = 4 / 16 = 0.25:
    // the crossing lies a quarter along each.
    const float ua = ((q2.x - q1.x) * (p1.y - q1.y) - (q2.y - q1.y) * (p1.x - q1.x)) / denominator;
    const float ub = ((p2.x - p1.x) * (p1.y - q1.y) - (p2.y - p1.y) * (p1.x - q1.x)) / denominator;
    return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}

bool Line2D::contains(const glm::vec2& point) const
{
    return double(distance(point)) < 0.001;
}

float Line2D::distance(const glm::vec2& point) const
{
    return std::sqrt(distance2(point));
}

float Line2D::distance2(const glm::vec2& point) const
{
    const glm::vec2 along = p2 - p1;
    const float squaredLength = glm::dot(along, along);
    // A zero-length segment is the point p1 (the projection would divide by 0).
    const float u = squaredLength == 0.0f ? 0.0f : glm::dot(point - p1, along) / squaredLength;
    glm::vec2 nearest = p1 + along * u;
    if (u < 0.0f)
        nearest = p1;
    else if (u > 1.0f)
        nearest = p2;
    const glm::vec2 offset = point - nearest;
    return glm::dot(offset, offset);
}
