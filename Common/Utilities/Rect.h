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

    glm::vec2 lower = glm::vec2(0.0f);
    glm::vec2 upper = glm::vec2(0.0f);

private:
    glm::vec2 getCenter() const { return (lower + upper) * 0.5f; }
};

// "Rect lower: (x, y), upper: (x, y)", written to the stream in one piece.
std::ostream& operator<<(std::ostream& stream, const Rect& rect);
