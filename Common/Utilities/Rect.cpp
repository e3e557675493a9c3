#include "Rect.h"

#include "ValueText.h"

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
    const glm::vec2 shift = center - getCenter();
    lower += shift;
    upper += shift;
}

void Rect::setSize(const glm::vec2& size)
{
    set(getCenter(), size);
}

void Rect::setWidth(float width)
{
    setSize(glm::vec2(width, upper.y - lower.y));
}

void Rect::setHeight(float height)
{
    setSize(glm::vec2(upper.x - lower.x, height));
}

std::vector<glm::vec2> Rect::getCorners() const
{
    return {lower, glm::vec2(upper.x, lower.y), glm::vec2(lower.x, upper.y), upper};
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect)
{
    std::ostringstream text;
    text << "Rect lower: " << rect.lower << ", upper: " << rect.upper;
    return stream << text.str();
}
