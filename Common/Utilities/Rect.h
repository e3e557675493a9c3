// An axis-aligned rectangle in 2D, given by its lower and upper corners.
//
// Nothing enforces lower <= upper: every operation works on the corners as
// stored. The byte form (16 bytes: lower, then upper) lives with the other
// encodings in Persistence/GeometryEncoding.h. A plain value; any thread.
#pragma once

#include <glm/vec2.hpp>
#include <iosfwd>
#include <vector>

class Rect
{
public:
    Rect() = default;
    Rect(const glm::vec2& center, const glm::vec2& size);

    void set(const glm::vec2& center, const glm::vec2& size);
    void setBounds(const glm::vec2& lower, const glm::vec2& upper);
    // Moves both corners; the size stays.
    void setCenter(const glm::vec2& center);
    // Resizes about the current centre.
    void setSize(const glm::vec2& size);
    void setWidth(float width);
    void setHeight(float height);

    // (lower.x, lower.y), (upper.x, lower.y), (lower.x, upper.y),
    // (upper.x, upper.y): not a walk around the edge, the middle two are
    // opposite corners.
    std::vector<glm::vec2> getCorners() const;

    // Overlap with positive area: every comparison is strict, so rectangles
    // that only share an edge or a corner do not intersect.
    bool intersects(const Rect& other) const;
    // True for points strictly inside; a point on the border is outside.
    bool containsStrictly(const glm::vec2& point) const;
    // How to push this rectangle out of the other along the shortest way:
    // axis is the unit direction to move this one ((1, 0) right, (-1, 0)
    // left, (0, 1) up, (0, -1) down), depth the distance. Ties keep the
    // earlier of right, left, up, down. False when they do not overlap; the
    // outputs may then already be partly written.
    bool penetration(const Rect& other, glm::vec2& axis, float& depth) const;

    glm::vec2 lower = glm::vec2(0.0f);
    glm::vec2 upper = glm::vec2(0.0f);

private:
    glm::vec2 getCenter() const { return (lower + upper) * 0.5f; }
};

// "Rect lower: (x, y), upper: (x, y)", written to the stream in one piece.
std::ostream& operator<<(std::ostream& stream, const Rect& rect);
