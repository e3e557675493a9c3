// A long limb out of another element: a start node ("armStart", the arm's
// input node), a few segments and an end node ("armEnd", the arm's connector
// along its direction), with side pieces whose nodes the arm offers as
// connectors on its four sides. The arm builds itself from temporary
// elements: plain holders of the start, end and hub nodes, and containers and
// rings. It links them and lets all but the start holder go when it is done;
// their nodes and rules stay with the style generator. Two variants:
// - container arm: 1 to 3 main containers that may follow each other in any
//   order, 1 or 2 side containers each hanging from one of them; every main
//   container may follow the start and lead to the end;
// - connector arm: a hub ("armConnector") between start and end that carries
//   1 to 3 main containers and 1 or 2 side pieces, containers or rings.
//
// Sizes are in plan units; d is the arm's direction. Draws, in order:
// - the constructor: the stretch b, getFloat(0.25, 1) (1);
// - generate: the variant, getBool (1);
// - container arm: the start and end nodes (see ArmNodes.h); K getInt(1, 3)
//   (1) and per main container its sub count getInt(0, 5) (1), thrusters
//   getBool (1; none for the second) and its generate; S getInt(1, 2) (1)
//   and per side container the same; per side container the main container
//   it hangs from, getInt(K - 1) (1; none when K is 1);
// - connector arm: the hub node, the start and end nodes (see ArmNodes.h); K
//   and the main containers as above; S getInt(1, 2) (1), then per side piece
//   its sub count getInt(0, 5) (1) and the ring choice getBool (1); a ring
//   generates and draws its link weight getInt(1, 2) (1), a container draws
//   thrusters getBool (1; none for the second side piece) and generates.
#pragma once

#include "Generation/ShipElement.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class InnerArmElement;

class ShipArm : public ShipElement
{
public:
    // The given size stretched along d by 1 + b.
    glm::vec3 size;
    // The size as given.
    glm::vec3 baseSize;
    // Rule weight of the links to main containers; side pieces get at least 2.
    int weight;
    // Holds the start node; null until generation.
    std::unique_ptr<ShipElement> start;

    // Draws the stretch b over 0.25 to 1.
    ShipArm(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size, int weight);
    ~ShipArm() override;

    // One of the two variants, by getBool.
    void generate() override;
    void generateContainerArm();
    void generateConnectorArm();

    // Lets the hub carry the piece with the given weight and the piece lead
    // back to the hub once.
    void link(ShipElement& hub, InnerArmElement& piece, int probability);

private:
    using Pieces = std::vector<std::shared_ptr<InnerArmElement>>;

    // The start holder and its node, then a new end holder and its node.
    std::shared_ptr<ShipElement> makeStartAndEnd();
    std::shared_ptr<InnerArmElement> makeContainer(int subCount, bool thrusters);
    // A container's main node becomes the arm's connector on every side.
    void offerOnAllSides(InnerArmElement& piece);
    void linkContainers(const Pieces& mains, const Pieces& sides);
    // A ring or a container that the hub carries.
    std::shared_ptr<InnerArmElement> addSidePiece(ShipElement& hub, bool second);
    // The end node along d, the start node as the input node.
    void finish(ShipElement& end);
    int sideWeight() const;
};
