/*
 * Works out equal parts of a length from one shared offset, the middle of the gap after a part,
 * and steps half a gap back or forward from it to reach the edges.
 */
#include "UIEqualParts.h"

UIEqualParts::UIEqualParts(float start, float end, int parts, int gap)
    : start(start), end(end), parts(parts), gap(float(gap)),
      thickness(((end - start) - float(gap) * float(parts - 1)) / float(parts))
{
}

float UIEqualParts::offset(int index) const
{
    const float product = float(index) * (thickness + gap);
    return float(double(product) + double(gap * 0.5f + thickness));
}

glm::vec2 UIEqualParts::span(int index) const
{
    const float firstEdge = start + gap * 0.5f;
    const float secondEdge = start - gap * 0.5f;
    if (index == 0)
        return glm::vec2(start, secondEdge + offset(0));
    if (index == parts - 1)
        return glm::vec2(firstEdge + offset(parts - 2), end);
    // From 0 to 100 with 3 parts and gap 5, the thickness is 30 and the offsets are 32.5 and 67.5,
    // so part 1 runs from 35 to 65.
    return glm::vec2(firstEdge + offset(index - 1), secondEdge + offset(index));
}

float UIEqualParts::splitPosition(int index) const
{
    return (gap + thickness) * float(index) + (gap * 0.5f + thickness);
}
