/*
 * Builds the frame as nodes joined by attach rules: generate makes the centre, draws the measures
 * once, then for each perpendicular hangs a spoke on the centre and a side on that spoke. Sharing
 * one set of measures keeps the frame square. The order of the steps is also the order in which
 * random values are consumed, so moving a step changes what a seed yields.
 */
#include "Generation/RingElement.h"

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ElementRules.h"
#include "Utilities/Random.h"

#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

RingElement::RingElement(CraftStyleGenerator* generator, Direction direction, float scale)
    : InnerArmElement(generator, direction), scale(scale)
{
}

void RingElement::generate()
{
    center = createInputNode();
    // One child for each spoke.
    center->maxChildren = 4;
    center->name = "ringCenter";
    center->type = 1;
    center->color = generator->color1;
    elements::setSize(*center, glm::vec3(1.0f));

    const Measures measures = drawMeasures();
    const Direction axisY(DirectionType::PositiveY);
    for (Direction outward : direction.getPerpendiculars())
    {
        CraftStyleNode* spoke = addSpoke(outward, measures);
        CraftStyleNode* side = addSide(*spoke, outward, measures);
        // The draw is spent on every ring; only rings along y carry antennas.
        if (random->test(0.5f) && direction.isParallel(axisY))
            generator->addAntennas(*side);
        addConnector(side, outward);
        sideConnectors[side].push_back(outward);
    }
    addConnector(center, direction);
}

CraftStyleNode* RingElement::getMainNode()
{
    return center;
}

InnerArmElement::NodeDirections RingElement::connectorsByNode()
{
    return sideConnectors;
}

RingElement::Measures RingElement::drawMeasures()
{
    Measures measures{};
    measures.spokeLength = random->getFloat(2.0f, 6.0f);
    measures.spokeWidth = random->getFloat(0.2f, 0.4f);
    // The scale multiplies the drawn value, so it never shifts the random sequence: a draw of 0.8
    // at scale 2 gives 1.6. Spoke length and width stay unscaled.
    measures.thicknessAlong = random->getFloat(0.6f, 1.0f) * scale;
    measures.thicknessAcross = random->getFloat(0.6f, 1.0f) * scale;
    static constexpr std::array<int32_t, 3> sideTypes = {5, 6, 1};
    measures.sideType = sideTypes[size_t(random->getInt(0, 2))];
    return measures;
}

CraftStyleNode* RingElement::addSpoke(Direction outward, const Measures& measures)
{
    CraftStyleNode* spoke =
        makeFramePiece("connectorNode", 1, 1, elements::sizeAlong(outward, measures.spokeLength, measures.spokeWidth));
    AttachRule rule = elements::ruleAlong(*spoke, outward, 1, 1, 1);
    // Must be set before the push, since the centre stores a copy of the rule.
    rule.mirrorDirection = mirrorAxis;
    center->rules.push_back(rule);
    return spoke;
}

CraftStyleNode* RingElement::addSide(CraftStyleNode& spoke, Direction outward, const Measures& measures)
{
    // Thin along the ring's axis and outwards, as long as the frame along the third axis.
    const glm::vec3 third = glm::abs(glm::cross(direction.toVector(), outward.toVector()));
    // The long measure spans two spokes and the centre's unit cube: a spoke length of 4 gives 4 +
    // 1 + 4 = 9.
    const glm::vec3 size = direction.getAxis() * measures.thicknessAlong +
                           outward.getAxis() * measures.thicknessAcross + third * (2.0f * measures.spokeLength + 1.0f);
    CraftStyleNode* side = makeFramePiece("ringNode", measures.sideType, 0, size);
    spoke.rules.push_back(elements::ruleAlong(*side, outward, 1, 1, 1));
    // This holds for two opposite sides, whose two ends each cover all four corners; edges on the
    // other sides as well would double every corner.
    if (outward.isParallel(direction.getPerpendiculars().front()))
        addEdges(*side, outward, measures);
    return side;
}

void RingElement::addEdges(CraftStyleNode& side, Direction outward, const Measures& measures)
{
    // Sides are made with room for no children; this makes room for the two edges added below.
    side.maxChildren = 2;
    for (Direction end : direction.getPerpendiculars())
    {
        if (end.isParallel(outward))
            continue;
        CraftStyleNode* edge = makeFramePiece(
            "ringedge", 100, 0, elements::sizeAlong(direction, measures.thicknessAlong, measures.thicknessAcross));
        // Facing the centre, turned towards the end of the side it sits on.
        edge->look = outward.opposite();
        edge->up = end;
        side.rules.push_back(elements::ruleAlong(*edge, end, 1, 1, 1));
    }
}

// The piece comes back unattached; the caller has to push a rule that links it to its parent.
CraftStyleNode* RingElement::makeFramePiece(const char* name, int32_t type, uint32_t maxChildren, const glm::vec3& size)
{
    CraftStyleNode* piece = createNode();
    piece->maxChildren = maxChildren;
    piece->name = name;
    piece->type = type;
    piece->color = generator->color2;
    elements::setSize(*piece, size);
    return piece;
}
