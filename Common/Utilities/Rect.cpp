/*
 * Stores a rectangle as two corners and derives its centre from them when an operation needs it.
 * Setting the size rebuilds both corners around that centre, moving shifts them together, and the
 * width and height setters touch one axis. The overlap tests compare the stored corners directly.
 */
#include "Rect.h"

#include "ValueText.h"

#include <cmath>
#include <sstream>

Rect::Rect(const glm::vec2& center, const glm::vec2& size)
{
    set(center, size);
}

void Rect::set(const glm::vec2& center, const glm::vec2& size)
{
    lower = center - size * 0.5f;
    upper = center + size * 0.5f;
}

void Rect::setBounds(const glm::vec2& newLower, const glm::vec2& newUpper)
{
    lower = newLower;
    upper = newUpper;
}

void Rect::setCenter(const glm::vec2& center)
{
    // The shift is worked out before either corner moves, because getCenter reads both.
    const glm::vec2 shift = center - getCenter();
    lower += shift;
    upper += shift;
}

void Rect::setSize(const glm::vec2& size)
{
    set(getCenter(), size);
}

// One axis only: going through setSize would round the other axis's corners
// through its centre and extent, moving them by a float step.
void Rect::setWidth(float width)
{
    // The centre must be read before lower.x changes: sides 2 and 6 with a new width of 10 become
    // -1 and 9.
    const float center = (lower.x + upper.x) * 0.5f;
    lower.x = center - width * 0.5f;
    upper.x = center + width * 0.5f;
}

void Rect::setHeight(float height)
{
    const float center = (lower.y + upper.y) * 0.5f;
    lower.y = center - height * 0.5f;
    upper.y = center + height * 0.5f;
}

std::vector<glm::vec2> Rect::getCorners() const
{
    return {lower, glm::vec2(upper.x, lower.y), glm::vec2(lower.x, upper.y), upper};
}

bool Rect::intersects(const Rect& other) const
{
    return upper.x > other.lower.x && other.upper.x > lower.x && upper.y > other.lower.y && other.upper.y > lower.y;
}

bool Rect::containsStrictly(const glm::vec2& point) const
{
    return lower.x < point.x && point.x < upper.x && lower.y < point.y && point.y < upper.y;
}

// Tries the four ways out in turn and stops at the first side that shows a gap. For this one at
// (0, 0) to (4, 4) and the other at (3, 1) to (8, 9), the distances are 8 right, 1 left, 9 up and
// 3 down, so the result is left by 1.
bool Rect::penetration(const Rect& other, glm::vec2& axis, float& depth) const
{
    // The negated form also reports no overlap when a corner is NaN.
    if (!(other.upper.x > lower.x))
        return false;
    axis = glm::vec2(1.0f, 0.0f);
    depth = std::abs(lower.x - other.upper.x);

    // Each further way out replaces the current one only when it is shorter.
    const auto tryShorter = [&](float distance, const glm::vec2& direction)
    {
        if (std::abs(distance) < depth)
        {
            axis = direction;
            depth = std::abs(distance);
        }
    };
    if (!(upper.x > other.lower.x))
        return false;
    tryShorter(upper.x - other.lower.x, glm::vec2(-1.0f, 0.0f));
    if (!(lower.y < other.upper.y))
        return false;
    tryShorter(lower.y - other.upper.y, glm::vec2(0.0f, 1.0f));
    if (!(upper.y > other.lower.y))
        return false;
    tryShorter(upper.y - other.lower.y, glm::vec2(0.0f, -1.0f));
    return true;
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect)
{
    // Inserting one finished string makes a field width set on the target pad the whole text, not
    // just its first piece.
    std::ostringstream text;
    text << "Rect lower: " << rect.lower << ", upper: " << rect.upper;
    return stream << text.str();
}
