/*
 * Fills one input node and hangs smaller nodes on it through attach rules. The main node's size
 * range and the mirror axis are settled first, because the sub node sizes derive from the range
 * and the decorations need the axis. Without a mirror axis there is no row of decorations.
 */
#include "Generation/ShipBodyElement.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Utilities/Random.h"

ShipBodyElement::ShipBodyElement(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size)
    : ShipElement(generator, direction), size(size)
{
}

void ShipBodyElement::generate()
{
    CraftStyleNode* main = createInputNode();
    main->name = "BodyMain";
    main->maxChildren = 1;
    sizeMainNode(*main);

    main->color = elements::drawZeroOrOne(*random) == 0 ? generator->color1 : generator->color2;
    const Color subColor = elements::drawZeroOrOne(*random) == 0 ? generator->color2 : generator->color3;

    generator->addAntennas(*main);
    decorate(*main);

    const int subNodes = random->getInt(4, 15);
    for (int i = 0; i < subNodes; ++i)
        addSubNode(*main, subColor);

    // The body may repeat itself in its direction of growth.
    main->rules.push_back(elements::ruleAlong(*main, direction, 0, 1, 1));
    main->maxRepetitions = random->getInt(2, 3);
    connectEverywhere(main);
}

void ShipBodyElement::sizeMainNode(CraftStyleNode& main)
{
    if (generator->symmetric == 1)
    {
        elements::setSize(main, size);
        const int axis = random->getInt(0, 6);
        // Axes 0 to 2 come up in 3 of 7 cases; 3 to 6 leave mirrorAxis at its default of -1.
        if (axis <= 2)
            mirrorAxis = axis;
        return;
    }
    main.sizeFrom = 0.8f * size;
    main.sizeTo = 1.2f * size;
    mirrorAxis = -1;
}

void ShipBodyElement::decorate(CraftStyleNode& main)
{
    // The draw is spent even when nothing may be decorated.
    if (!random->getBool() || !generator->allowDecorations || mirrorAxis == -1)
        return;
    // The side on the mirror axis, so that the mirrored half gets the same row.
    const Direction side(2 * mirrorAxis + 1);
    // Axis 1 gives the direction value 2 * 1 + 1 = 3, and 3 / 2 = 1 is how liesOnMirrorAxis
    // recognises the axis.
    generator->addDecorations(main, side, generator->pickPerpendicular(side));
}

void ShipBodyElement::addSubNode(CraftStyleNode& main, const Color& color)
{
    // Two more places per sub node: from the initial 1, four sub nodes bring it to 9 and fifteen
    // to 31.
    main.maxChildren += 2;
    CraftStyleNode* sub = createNode();
    sub->maxChildren = 0;
    sub->name = "bodySubNode";
    sub->color = color;

    const bool thruster = elements::drawZeroOrOne(*random) == 1;
    sub->type = thruster ? 7 : 5;
    const float shrink = thruster ? 0.5f : 1.0f;
    // Both bounds use the main node's lower one, so a sub node stays smaller than the smallest
    // main node: 8 gives 4 to 6.4, and for a thruster 2 to 3.2.
    sub->sizeFrom = 0.5f * main.sizeFrom * shrink;
    sub->sizeTo = 0.8f * main.sizeFrom * shrink;

    const bool noIntersection = random->getBool();
    glm::vec3 point = random->getVector(-sub->sizeFrom, sub->sizeFrom);
    if (noIntersection)
        point *= 0.5f;
    point[random->getInt(0, 2)] = 0.0f;

    AttachRule rule = elements::ruleAt(*sub, point, 1, 1, 1);
    rule.noIntersection = noIntersection;
    main.rules.push_back(rule);
}
