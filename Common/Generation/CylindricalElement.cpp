/*
 * Builds round bodies as chains of style nodes: a center block and slices whose width shrinks with
 * distance from it along a circular profile. The disc starts at the center and grows a stack on
 * both sides, while the spindle starts at one tip and runs through the center to the other. Both
 * shape a node first and then attach it to the previous one, since shaping sets maxChildren and
 * attaching adds to it.
 */
#include "Generation/CylindricalElement.h"

#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"

#include <array>
#include <cmath>
#include <stdexcept>

CylindricalElement::CylindricalElement(CraftStyleGenerator* generator, Direction direction, float centerRadius,
                                       float centerLength, float radius, float length, Color centerColor, Color color)
    : ShipElement(generator, direction), centerRadius(centerRadius), centerLength(centerLength), radius(radius),
      length(length), centerColor(centerColor), color(color)
{
}

void CylindricalElement::generate()
{
    throw std::runtime_error("not implemented");
}

void CylindricalElement::generateDisc()
{
    CraftStyleNode* center = makeCenter(createInputNode(), 1);
    // A length of 2.5 gives 3 slices per stack, each 2.5 / 3 thick. A negative length gives none
    // and leaves the center alone.
    const int n = int(length + 1.0f);
    if (n <= 0)
        return;

    const std::array<Direction, 2> stackDirections = {direction, direction.opposite()};
    std::array<CraftStyleNode*, 2> previous = {center, center};
    for (int step = 0; step < n; ++step)
        for (size_t stack = 0; stack < 2; ++stack)
        {
            CraftStyleNode* slice = makeSlice(createNode(), step, n, stackDirections[stack]);
            attach(*previous[stack], *slice, stackDirections[stack]);
            previous[stack] = slice;
        }
}

void CylindricalElement::generateSpindle()
{
    // A length of 2 gives 5 slices on each side of the center, each 0.4 thick. A negative length
    // is refused before any node is made.
    const int g = int(2.0f * length + 1.0f);
    if (g < 1)
        throw std::invalid_argument("Spindle length must not be negative");

    // The input node is the thinnest slice, so the numbers run down to 0 at the center and up
    // again after it.
    CraftStyleNode* previous = makeSlice(createInputNode(), g - 1, g, direction);
    for (int k = g - 2; k >= 0; --k)
    {
        CraftStyleNode* slice = makeSlice(createNode(), k, g, direction);
        attach(*previous, *slice, direction);
        previous = slice;
    }

    CraftStyleNode* center = makeCenter(createNode(), 6);
    attach(*previous, *center, direction);
    previous = center;
    for (int i = 0; i < g; ++i)
    {
        CraftStyleNode* slice = makeSlice(createNode(), i, g, direction);
        attach(*previous, *slice, direction);
        previous = slice;
    }

    // At least one slice follows the center, so previous is the far tip here.
    addConnector(previous, direction);
    for (Direction side : direction.getPerpendiculars())
        addConnector(center, side);
}

glm::vec3 CylindricalElement::centerSize() const
{
    return elements::sizeAlong(direction, centerLength, 2.0f * centerRadius);
}

glm::vec3 CylindricalElement::sliceSize(int i, int n, Direction along) const
{
    const float step = 1.0f / float(n);
    // This equals the square root of 1 - (i / n)²: for n = 4, slice 0 has the full width and slice
    // 2 about 0.866 of it. As i stays below n, no slice shrinks to nothing.
    const float height = std::sin(std::acos(float(i) * step));
    return elements::sizeAlong(along, length * step, 2.0f * radius * height);
}

CraftStyleNode* CylindricalElement::makeCenter(CraftStyleNode* node, int32_t type)
{
    node->maxChildren = 0;
    node->name = "cylindricalCenter";
    node->type = type;
    node->color = centerColor;
    elements::setSize(*node, centerSize());
    return node;
}

CraftStyleNode* CylindricalElement::makeSlice(CraftStyleNode* node, int i, int n, Direction along)
{
    node->maxChildren = 1;
    node->name = "cylindricalSub";
    node->type = 1;
    node->color = color;
    elements::setSize(*node, sliceSize(i, n, along));
    return node;
}

void CylindricalElement::attach(CraftStyleNode& previous, const CraftStyleNode& next, Direction along)
{
    // The added place is for the next node; the one that makeSlice grants stays free.
    previous.maxChildren += 1;
    previous.rules.push_back(elements::ruleAlong(next, along, 1, 1, 1));
}
