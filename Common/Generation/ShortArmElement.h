// A short limb out of another element: a start node ("shortStart", the input
// node), a chain of 1 to maxSegments + 1 containers without sub nodes and an
// end node ("shortEnd"). Its connectors are the end node along the direction
// and the start and end nodes on all four sides. Two variants:
// - container chain: each container follows the one before (the first the
//   start node) and may lead straight to the end;
// - connector chain: a hub ("shortConnector", one per segment) before each
//   container, which may lead straight to the end.
// The holders and containers are temporary; only the start holder stays.
//
// Sizes are in plan units; d is the arm's direction. Draws in generate, in
// order: the variant getBool (1); the start and end nodes (see ArmNodes.h);
// the segment count getInt(1, maxSegments + 1) (1); per segment, in the
// connector chain first its hub node (see ArmNodes.h), then an unused
// getInt(0, 5) (1), thrusters getBool (1; none for the second segment) and
// the container's generate.
#pragma once

#include "Generation/ShipElement.h"

#include <glm/vec3.hpp>
#include <memory>

class ShipContainerElement;

class ShortArmElement : public ShipElement
{
public:
    glm::vec3 size;
    // The chain has 1 to maxSegments + 1 segments.
    int maxSegments;
    // Holds the start node; null until generation.
    std::unique_ptr<ShipElement> start;

    ShortArmElement(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size, int maxSegments);
    ~ShortArmElement() override;

    // One of the two variants, by getBool.
    void generate() override;
    void generateContainerChain();
    void generateConnectorChain();

    // A new start holder with its node.
    void createStart();
    // A new end holder with its node.
    std::shared_ptr<ShipElement> createEnd();

private:
    // The unused draw, thrusters for all but the second segment by getBool, generate.
    std::shared_ptr<ShipContainerElement> makeSegment(int index);
    // Links the previous container, or the start node for the first segment, to next.
    void linkAfter(ShipContainerElement* previous, ShipElement& next);
    // The end node along d, both end nodes on every side, the start node as the input node.
    void finish(ShipElement& end);
};
