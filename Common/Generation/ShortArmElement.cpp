/*
 * Builds a chain of containers between a start and an end node, either container to container or
 * with a hub ahead of each one. Both variants call createStart and createEnd first, because the
 * links made in the loop need both holders, and finish last, which adds the connectors and the
 * input node. linkAfter hides the difference between the first segment, which hangs on the start
 * node, and the later ones.
 */
#include "Generation/ShortArmElement.h"

#include "Generation/ArmNodes.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ShipContainerElement.h"
#include "Utilities/Random.h"

ShortArmElement::ShortArmElement(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size,
                                 int maxSegments)
    : ShipElement(generator, direction), size(size), maxSegments(maxSegments)
{
}

ShortArmElement::~ShortArmElement() = default;

void ShortArmElement::generate()
{
    if (random->getBool())
        generateContainerChain();
    else
        generateConnectorChain();
}

void ShortArmElement::generateContainerChain()
{
    createStart();
    const std::shared_ptr<ShipElement> end = createEnd();
    // Both bounds are included: maxSegments 2 gives 1 to 3 segments, and 0 still gives one.
    const int segments = random->getInt(1, maxSegments + 1);
    std::shared_ptr<ShipContainerElement> previous;
    for (int i = 0; i < segments; ++i)
    {
        const auto container = makeSegment(i);
        linkAfter(previous.get(), *container);
        arms::link(*container, container->firstNode(), *end, direction, {0, 0, 1}, 0);
        // Keeps the container alive until the next round has linked from its main node.
        previous = container;
    }
    finish(*end);
}

void ShortArmElement::generateConnectorChain()
{
    createStart();
    const std::shared_ptr<ShipElement> end = createEnd();
    const int segments = random->getInt(1, maxSegments + 1);
    std::shared_ptr<ShipContainerElement> previous;
    for (int i = 0; i < segments; ++i)
    {
        const auto hub = std::make_shared<ShipElement>(generator, direction);
        // The hub has half the arm's size: an arm of 2 x 2 x 4 gets hubs of 1 x 1 x 2.
        CraftStyleNode* hubNode = arms::makeHubNode(*hub, "shortConnector", size / 2.0f);
        linkAfter(previous.get(), *hub);
        arms::link(*hub, hubNode, *end, direction, {0, 0, 1}, 0);
        const auto container = makeSegment(i);
        arms::link(*hub, hubNode, *container, direction, {0, 0, 2}, 0);
        // The container, not the hub, is passed on, so the chain runs start, hub, container, hub,
        // container.
        previous = container;
    }
    finish(*end);
}

void ShortArmElement::createStart()
{
    start = std::make_unique<ShipElement>(generator, direction);
    arms::makeEndNode(*start, "shortStart", size, 1);
}

std::shared_ptr<ShipElement> ShortArmElement::createEnd()
{
    auto end = std::make_shared<ShipElement>(generator, direction);
    arms::makeEndNode(*end, "shortEnd", size, 0);
    return end;
}

std::shared_ptr<ShipContainerElement> ShortArmElement::makeSegment(int index)
{
    // Spent without use: the draw is part of the chain's fixed sequence per segment.
    random->getInt(0, 5);
    // For index 1 the getBool is skipped by the short circuit; swapping the operands would add a
    // draw and shift the ones after it.
    const bool thrusters = index == 1 || random->getBool();
    auto container = std::make_shared<ShipContainerElement>(generator, direction, size, 0, thrusters);
    container->generate();
    return container;
}

void ShortArmElement::linkAfter(ShipContainerElement* previous, ShipElement& next)
{
    // Null only for the first segment, as both loops set previous at the end of each round.
    if (previous)
        arms::link(*previous, previous->getMainNode(), next, direction, {1, 1, 2}, 1);
    else
        arms::link(*start, start->firstNode(), next, direction, {0, 0, 2}, 0);
}

void ShortArmElement::finish(ShipElement& end)
{
    addConnector(end.firstNode(), direction);
    // Together with the one above this makes nine connectors: five on the end node and four on the
    // start node.
    for (Direction side : direction.getPerpendiculars())
    {
        addConnector(start->firstNode(), side);
        addConnector(end.firstNode(), side);
    }
    addInputNode(start->firstNode());
}
