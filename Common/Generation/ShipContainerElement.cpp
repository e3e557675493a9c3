/*
 * Makes the main node, then hangs thrusters and sub nodes on it through attach rules. On a
 * symmetric generator those rules name one side or point and carry the mirror axis; otherwise they
 * cover a range around the main node's middle and no axis is set. generate has to run before
 * getMainNode is of use, and the arm later adds its own links to that same node.
 */
#include "Generation/ShipContainerElement.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Utilities/Random.h"

#include <vector>

ShipContainerElement::ShipContainerElement(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size,
                                           int subCount, bool thrusters)
    : InnerArmElement(generator, direction), size(size), subCount(subCount), thrusters(thrusters)
{
}

void ShipContainerElement::generate()
{
    CraftStyleNode* main = createInputNode();
    mainNode = main;
    // One place per sub node; addThrusters and the arm raise it later for what they attach.
    main->maxChildren = uint32_t(subCount);
    main->name = "armMainNode";
    main->type = elements::drawZeroOrOne(*random) == 0 ? 5 : 6;
    main->color = elements::randomColor(*generator, *random);
    sizeMainNode(*main);
    if (random->test(0.1f))
        generator->addAntennas(*main);

    // Drawn once, so thrusters and sub nodes share it, and drawn even when there are neither.
    const Color subColor = elements::randomColor(*generator, *random);
    if (thrusters)
        addThrusters(*main, subColor);
    for (int i = 0; i < subCount; ++i)
        addSubNode(*main, subColor);
}

CraftStyleNode* ShipContainerElement::getMainNode()
{
    return mainNode;
}

InnerArmElement::NodeDirections ShipContainerElement::connectorsByNode()
{
    return {};
}

bool ShipContainerElement::symmetric() const
{
    return generator->symmetric == 1;
}

void ShipContainerElement::sizeMainNode(CraftStyleNode& main)
{
    if (symmetric())
    {
        // Only x or y; z is never chosen.
        mirrorAxis = random->getBool() ? 0 : 1;
        elements::setSize(main, size);
        return;
    }
    // A length of 10 gives a range of 7.5 to 12.5.
    main.sizeFrom = 0.75f * size;
    main.sizeTo = 1.25f * size;
    mirrorAxis = -1;
}

void ShipContainerElement::addThrusters(CraftStyleNode& main, const Color& color)
{
    main.maxChildren += 2;
    std::vector<Direction> sides = direction.getPerpendiculars();
    // Spent on an asymmetric generator too, where the side goes unused, so both cases draw alike
    // here.
    Direction side = random->pick(sides);
    // Half of the lower size bound keeps the range inside even the smallest main node: 8 gives -4
    // to 4.
    const glm::vec3 half = main.sizeFrom / 2.0f;
    for (int i = 0; i < 2; ++i)
    {
        CraftStyleNode* thruster = createNode();
        thruster->maxChildren = 0;
        thruster->name = "armThrusterNode";
        thruster->type = 7;
        thruster->color = color;
        thruster->sizeFrom = main.sizeFrom / 2.0f;
        thruster->sizeTo = main.sizeTo / 2.0f;

        if (!symmetric())
        {
            main.rules.push_back(elements::ruleOver(*thruster, -half, half, 1, 1, 1));
            continue;
        }
        // A pair on opposite sides, each mirrored like the container.
        if (i == 1)
            side = side.opposite();
        AttachRule rule = elements::ruleAlong(*thruster, side, 1, 1, 1);
        rule.mirrorDirection = mirrorAxis;
        main.rules.push_back(rule);
    }
}

void ShipContainerElement::addSubNode(CraftStyleNode& main, const Color& color)
{
    CraftStyleNode* sub = createNode();
    sub->maxChildren = 0;
    sub->name = "armSubNode";
    sub->color = color;
    sub->type = elements::drawZeroOrOne(*random) == 0 ? 5 : 6;

    const glm::vec3 half = main.sizeFrom / 2.0f;
    const glm::vec3 point = random->getVector(-half, half);
    AttachRule rule;
    if (symmetric())
    {
        elements::setSize(*sub, random->getVector(main.sizeFrom, main.sizeTo));
        rule = elements::ruleAt(*sub, point, 1, 1, 1);
        rule.mirrorDirection = mirrorAxis;
    }
    else
    {
        // Anywhere inside the main block; the drawn point only keeps the draw count.
        sub->sizeFrom = main.sizeFrom;
        sub->sizeTo = main.sizeTo;
        rule = elements::ruleOver(*sub, -half, half, 1, 1, 1);
    }
    // Drawn after either branch, so on a symmetric generator it follows the size; about three
    // rules in four get it.
    rule.noIntersection = random->test(0.75f);
    main.rules.push_back(rule);
}
