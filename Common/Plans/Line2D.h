// A 2D segment from p1 to p2 (screen or plan units), with the coefficients of
// its line a * x + b * y = c, for segment crossing and point distance tests
// of the building tools and the debug views.
//
// Single precision. A plain value: any thread.
#pragma once

#include <glm/vec2.hpp>

class Line2D
{
public:
    Line2D(const glm::vec2& p1, const glm::vec2& p2);

    // The two segments cross or touch (ends included). Parallel segments,
    // collinear ones included, never intersect.
    bool intersects(const Line2D& other) const;
    // The point lies within 0.001 of the segment.
    bool contains(const glm::vec2& point) const;
    // Distance from the point to the nearest point of the segment, and its
    // square. A segment of length 0 measures from p1.
    float distance(const glm::vec2& point) const;
    float distance2(const glm::vec2& point) const;

    glm::vec2 p1;
    glm::vec2 p2;
    float a;
    float b;
    float c;
};
