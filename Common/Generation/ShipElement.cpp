/*
 * Keeps the books that let elements be joined: which nodes a parent's rule may target, and which
 * can still take a child in each direction. addAttachRule picks a target in the child, writes the
 * rule on the parent's node and strikes both ends from the connector lists. Linking therefore has
 * to wait until both elements have their nodes.
 */
#include "Generation/ShipElement.h"

#include "Generation/AttachRule.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

// A node's index must not change while it stands in a set, or lookups miss it.
bool ShipElement::CreationOrder::operator()(const CraftStyleNode* left, const CraftStyleNode* right) const
{
    // The pointer only separates nodes of equal index, which one generator never makes.
    return std::tie(left->index, left) < std::tie(right->index, right);
}

// The generator must not be null and has to outlive the element, which keeps pointers to it and to
// its random source.
ShipElement::ShipElement(CraftStyleGenerator* generator, Direction direction)
    : generator(generator), random(&generator->random), direction(direction)
{
}

void ShipElement::addAttachRule(CraftStyleNode* node, ShipElement* other, const AttachRule& ruleTemplate,
                                Direction direction, int addedChildren)
{
    CraftStyleNode* target = other->getRandomInputNode();
    const bool linked = std::any_of(node->rules.begin(), node->rules.end(),
                                    [target](const AttachRule& rule) { return rule.index == target->index; });
    if (linked)
        throw std::invalid_argument("Node " + std::to_string(node->index) +
                                    " already has an attachment rule for node " + std::to_string(target->index) + ".");

    AttachRule rule = ruleTemplate;
    rule.index = target->index;
    node->maxChildren += uint32_t(addedChildren);
    node->rules.push_back(rule);
    removeConnector(node, direction);
    // Goes by the mirror axis of other, which may differ from this element's.
    other->removeConnector(target, direction.opposite());
}

ShipElement::NodeList ShipElement::connectors(Direction direction)
{
    // The lookup adds a missing list; the copy lets a caller loop over it while removeConnector
    // changes the original.
    return connectorsByDirection[direction];
}

void ShipElement::removeConnector(CraftStyleNode* node, Direction direction)
{
    connectorsByDirection[direction].remove(node);
    if (liesOnMirrorAxis(direction))
        connectorsByDirection[direction.opposite()].remove(node);
}

void ShipElement::addConnector(CraftStyleNode* node, Direction direction)
{
    connectorsByDirection[direction].push_back(node);
}

CraftStyleNode* ShipElement::getRandomInputNode()
{
    // Walks the set in its order, without a copy: links are the arms' most frequent call.
    return random->pick(inputNodes);
}

CraftStyleNode* ShipElement::createNode()
{
    CraftStyleNode* node = generator->newNode();
    addNode(node);
    return node;
}

CraftStyleNode* ShipElement::createInputNode()
{
    CraftStyleNode* node = generator->newNode();
    addInputNode(node);
    return node;
}

void ShipElement::addInputNode(CraftStyleNode* node)
{
    nodes.insert(node);
    inputNodes.insert(node);
}

void ShipElement::addNode(CraftStyleNode* node)
{
    nodes.insert(node);
}

std::list<Direction> ShipElement::availableDirections() const
{
    std::list<Direction> available;
    // Empty lists have to be skipped, since connectors and removeConnector leave them behind.
    for (const auto& [direction, list] : connectorsByDirection)
        if (!list.empty())
            available.push_back(direction);
    return available;
}

CraftStyleNode* ShipElement::firstNode() const
{
    // The lowest index, not the first adopted: adopting an older node later makes that one the
    // first.
    return nodes.empty() ? nullptr : *nodes.begin();
}

void ShipElement::connectEverywhere(CraftStyleNode* node)
{
    for (Direction each : Direction::all())
        addConnector(node, each);
}

bool ShipElement::liesOnMirrorAxis(Direction direction) const
{
    // Two direction values share an axis: 2 / 2 and 3 / 2 both give 1, the y axis.
    return mirrorAxis >= 0 && direction.value / 2 == mirrorAxis;
}
