// One building piece of a generated craft style: a root, a body, an arm, a
// spike... While the style is made, an element asks the generator for nodes,
// writes rules between them, and lists where further elements may grow out
// of it (its connectors, per direction) and which of its nodes a parent's
// rule may target (its input nodes). The generator links two elements with
// addAttachRule on the parent.
//
// The nodes belong to the generator; an element only points at them, so they
// outlive it. Both node sets are ordered by creation (the node index), which
// keeps the first node of an element and the input pick independent of where
// nodes lie in memory. Plain elements, without a generate of their own, serve
// the arms as holders of a single node that their owner fills.
//
// Draws: addAttachRule draws the target through the other element's
// getRandomInputNode, which takes getInt(count - 1) (1 raw value; none for a
// single input node). Nothing else here draws.
//
// Threads: an element belongs to one generator run on one thread.
#pragma once

#include "Plans/Direction.h"

#include <list>
#include <map>
#include <set>

class AttachRule;
class CraftStyleGenerator;
class CraftStyleNode;
class Random;

class ShipElement
{
public:
    // Orders nodes by index, which the generator hands out in creation order.
    struct CreationOrder
    {
        bool operator()(const CraftStyleNode* left, const CraftStyleNode* right) const;
    };
    using NodeSet = std::set<CraftStyleNode*, CreationOrder>;
    using NodeList = std::list<CraftStyleNode*>;

    CraftStyleGenerator* generator;
    // The generator's random source; every draw of the element goes to it.
    Random* random;
    // Where the element grows away from its parent.
    Direction direction;
    // Per direction the nodes that may receive a child element there, in the
    // order they were added; a node may stand in several lists.
    std::map<Direction, NodeList> connectorsByDirection;
    // -1 none, 0 the x axis, 1 the y axis, 2 the z axis.
    int mirrorAxis = -1;
    // Every node the element made or adopted.
    NodeSet nodes;
    // The nodes a parent's rule may target; each is also in nodes.
    NodeSet inputNodes;

    ShipElement(CraftStyleGenerator* generator, Direction direction);
    ShipElement(const ShipElement&) = delete;
    ShipElement& operator=(const ShipElement&) = delete;
    virtual ~ShipElement() = default;

    // Builds the element's nodes, rules, connectors and input nodes; called
    // once, right after construction. A plain element is filled by its owner.
    virtual void generate() {}

    // Writes a rule from node (a connector of this element) to an input node
    // of other: a copy of the template with the target's index, appended to
    // node's rules, and addedChildren more children for node. Uses up node
    // under direction here and the target under the opposite there. Throws
    // std::invalid_argument "Node N already has an attachment rule for node
    // T." when node has a rule to the target already; then only the draw for
    // the target has happened.
    virtual void addAttachRule(CraftStyleNode* node, ShipElement* other, const AttachRule& ruleTemplate,
                               Direction direction, int addedChildren);
    // A copy of the direction's connectors; a direction without a list gets an empty one.
    virtual NodeList connectors(Direction direction);
    // Removes every occurrence of node from the direction's list and, when the
    // direction lies on the mirror axis, from the opposite one too: a child on
    // one side of the mirror stands for its image on the other.
    virtual void removeConnector(CraftStyleNode* node, Direction direction);
    // Appends node to the direction's list, even when it stands there already.
    virtual void addConnector(CraftStyleNode* node, Direction direction);
    // One input node, uniformly at random. Throws std::invalid_argument
    // "collection is empty" without input nodes.
    virtual CraftStyleNode* getRandomInputNode();

    // A new node of the generator, kept in nodes.
    CraftStyleNode* createNode();
    // A new node of the generator, kept in nodes and inputNodes.
    CraftStyleNode* createInputNode();
    // Adopts an existing node into both sets.
    void addInputNode(CraftStyleNode* node);
    // Adopts an existing node into nodes only.
    void addNode(CraftStyleNode* node);
    // The directions with at least one connector, ascending from -x to z.
    std::list<Direction> availableDirections() const;
    // The node made first; nullptr for an element without nodes.
    CraftStyleNode* firstNode() const;
    // Lists node as a connector in every direction, in the order x, -x, y, -y, z, -z.
    void connectEverywhere(CraftStyleNode* node);

private:
    bool liesOnMirrorAxis(Direction direction) const;
};
