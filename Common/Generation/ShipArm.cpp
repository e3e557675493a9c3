/*
 * Builds an arm as a graph of nodes and attach rules. Each variant makes its holder nodes first
 * and then the pieces, because a rule needs both of its nodes to exist. finish comes last and
 * exposes the result, the start node as input and the end node as connector. Draws follow the
 * order of the statements, so moving one changes the arm that a seed gives.
 */
#include "Generation/ShipArm.h"

#include "Generation/ArmNodes.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/RingElement.h"
#include "Generation/ShipContainerElement.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <array>

namespace
{

// Sub counts of the containers, picked by getInt(0, 5).
constexpr std::array<int, 6> fewSubNodes = {0, 0, 0, 1, 1, 2};
constexpr std::array<int, 6> moreSubNodes = {0, 1, 1, 2, 2, 3};

} // namespace

ShipArm::ShipArm(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size, int weight)
    : ShipElement(generator, direction), baseSize(size), weight(weight)
{
    const float stretch = random->getFloat(0.25f, 1.0f);
    // The parameter hides the member, hence this->. With a stretch of 0.5 along an axis of (0, 0,
    // 1), a size of (2, 2, 4) becomes (2, 2, 6).
    this->size = size * (1.0f + stretch * direction.getAxis());
}

ShipArm::~ShipArm() = default;

void ShipArm::generate()
{
    if (random->getBool())
        generateContainerArm();
    else
        generateConnectorArm();
}

void ShipArm::generateContainerArm()
{
    const std::shared_ptr<ShipElement> end = makeStartAndEnd();

    Pieces mains;
    const int mainCount = random->getInt(1, 3);
    for (int i = 0; i < mainCount; ++i)
    {
        const int subCount = fewSubNodes[size_t(random->getInt(0, 5))];
        // The test of i comes first, so the second container gets thrusters without a draw; the
        // others spend one getBool.
        mains.push_back(makeContainer(subCount, i == 1 || random->getBool()));
    }
    Pieces sides;
    const int sideCount = random->getInt(1, 2);
    for (int i = 0; i < sideCount; ++i)
    {
        const int subCount = fewSubNodes[size_t(random->getInt(0, 5))];
        sides.push_back(makeContainer(subCount, i == 1 || random->getBool()));
        offerOnAllSides(*sides.back());
    }

    linkContainers(mains, sides);
    for (const auto& main : mains)
    {
        arms::link(*start, start->firstNode(), *main, direction, {0, 0, 1}, 0);
        arms::link(*main, main->getMainNode(), *end, direction, {0, 0, 1}, 0);
    }
    finish(*end);
}

void ShipArm::generateConnectorArm()
{
    const auto hub = std::make_shared<ShipElement>(generator, direction);
    // Half of the size as given, so the stretch does not reach the hub: a given (4, 4, 8) is
    // passed on as (2, 2, 4).
    arms::makeHubNode(*hub, "armConnector", baseSize / 2.0f);
    const std::shared_ptr<ShipElement> end = makeStartAndEnd();

    // Kept until the arm is done, like the holders.
    Pieces pieces;
    const int mainCount = random->getInt(1, 3);
    for (int i = 0; i < mainCount; ++i)
    {
        const int subCount = moreSubNodes[size_t(random->getInt(0, 5))];
        pieces.push_back(makeContainer(subCount, i == 1 || random->getBool()));
        link(*hub, *pieces.back(), weight);
    }
    const int sideCount = random->getInt(1, 2);
    for (int i = 0; i < sideCount; ++i)
        pieces.push_back(addSidePiece(*hub, i == 1));

    arms::link(*start, start->firstNode(), *hub, direction, {0, 0, 1}, 0);
    arms::link(*hub, hub->firstNode(), *end, direction, {0, 0, 1}, 0);
    finish(*end);
}

void ShipArm::link(ShipElement& hub, InnerArmElement& piece, int probability)
{
    arms::link(hub, hub.firstNode(), piece, direction, {0, 0, probability}, 0);
    arms::link(piece, piece.getMainNode(), hub, direction, {1, 1, 1}, 1);
}

std::shared_ptr<ShipElement> ShipArm::makeStartAndEnd()
{
    start = std::make_unique<ShipElement>(generator, direction);
    auto end = std::make_shared<ShipElement>(generator, direction);
    arms::makeEndNode(*start, "armStart", size, 1);
    arms::makeEndNode(*end, "armEnd", size, 0);
    return end;
}

std::shared_ptr<InnerArmElement> ShipArm::makeContainer(int subCount, bool thrusters)
{
    auto container = std::make_shared<ShipContainerElement>(generator, direction, size, subCount, thrusters);
    // Has to run before the container is linked or offered, since getMainNode returns null until
    // then.
    container->generate();
    return container;
}

void ShipArm::offerOnAllSides(InnerArmElement& piece)
{
    for (Direction side : direction.getPerpendiculars())
        addConnector(piece.getMainNode(), side);
}

void ShipArm::linkContainers(const Pieces& mains, const Pieces& sides)
{
    // Every main container may be followed by any container, itself included.
    for (const auto& main : mains)
    {
        CraftStyleNode* node = main->getMainNode();
        // Raised once per main container, not once per link: the containers that may follow share
        // this one extra place. Antennas aside, 2 sub nodes and thrusters make it 2 + 2 + 1 = 5.
        node->maxChildren += 1;
        for (const auto& next : mains)
            arms::link(*main, node, *next, direction, {0, 0, weight}, 0);
        for (const auto& next : sides)
            arms::link(*main, node, *next, direction, {0, 0, sideWeight()}, 0);
    }
    // A side container hangs from one main container.
    for (const auto& side : sides)
    {
        auto& main = random->pick(mains);
        arms::link(*side, side->getMainNode(), *main, direction, {1, 1, weight}, 1);
    }
}

std::shared_ptr<InnerArmElement> ShipArm::addSidePiece(ShipElement& hub, bool second)
{
    const int subCount = fewSubNodes[size_t(random->getInt(0, 5))];
    // getBool stands first so that it is drawn even when rings are not allowed; the sub count
    // above is likewise spent when a ring is made.
    if (random->getBool() && generator->allowRings)
    {
        // The ring's sides are offered in the order they were made.
        const auto ring = std::make_shared<RingElement>(generator, direction, generator->ringScale);
        ring->generate();
        for (const auto& [node, directions] : ring->connectorsByNode())
            for (Direction outward : directions)
                addConnector(node, outward);
        // 1 or 2, so a ring never outweighs a side container, which gets at least 2 from
        // sideWeight.
        link(hub, *ring, random->getInt(1, 2));
        return ring;
    }
    const auto container = makeContainer(subCount, second || random->getBool());
    offerOnAllSides(*container);
    link(hub, *container, sideWeight());
    return container;
}

// Needs start filled by makeStartAndEnd and end still alive: its holder goes when the calling
// variant returns, while the node stays listed here.
void ShipArm::finish(ShipElement& end)
{
    addConnector(end.firstNode(), direction);
    addInputNode(start->firstNode());
}

int ShipArm::sideWeight() const
{
    // Integer division: weight 10 gives 5, weight 3 gives max(2, 1) = 2, and at weight 1 a side
    // container outweighs a main one.
    return std::max(2, weight / 2);
}
