/*
 * Builds the pieces of an arm inside holder elements: nodes get a name, colour, size and child
 * limit, and a link then adds a rule from a node of one element towards another element. Colours,
 * sizes and antennas come from the generator and random source that the holder points to, so the
 * order of calls decides which random values a node receives.
 */
#include "Generation/ArmNodes.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Generation/ShipElement.h"
#include "Utilities/Random.h"

namespace arms
{

CraftStyleNode* makeEndNode(ShipElement& holder, const char* name, const glm::vec3& size, uint32_t maxChildren)
{
    CraftStyleNode* node = holder.createInputNode();
    node->name = name;
    node->color = elements::randomColor(*holder.generator, *holder.random);
    elements::setSize(*node, size);
    node->maxChildren = maxChildren;
    // Comes last because addAntennas copies the node's colour, reads its size and adds to
    // maxChildren: with maxChildren 2 and two antennas the node ends at 4. Assigning maxChildren
    // afterwards would drop the antennas' share.
    holder.generator->addAntennas(*node);
    return node;
}

CraftStyleNode* makeHubNode(ShipElement& holder, const char* name, const glm::vec3& size)
{
    CraftStyleNode* node = holder.createInputNode();
    node->name = name;
    node->color = holder.random->getBool() ? holder.generator->color1 : holder.generator->color2;
    elements::setSize(*node, size);
    node->maxChildren = 1;
    return node;
}

void link(ShipElement& from, CraftStyleNode* node, ShipElement& to, Direction along, Counts counts, int addedChildren)
{
    const AttachRule rule = elements::templateAlong(along, counts.minNumber, counts.maxNumber, counts.probability);
    from.addAttachRule(node, &to, rule, along, addedChildren);
}

} // namespace arms
