// One segment of an arm: a main block ("armMainNode", type 5 or 6) with up to
// three smaller blocks inside ("armSubNode") and, when asked, two thrusters
// ("armThrusterNode", type 7) on opposite sides. A container offers no
// connectors itself; the arm decides which main nodes become its connectors.
//
// Draws in generate, in order:
// - the main type getInt(0, 1) (1) and the main colour getInt(0, 2) (1);
// - symmetric generator: the mirror axis getBool (1);
// - antennas with test(0.1) (1), then addAntennas when it holds (see
//   CraftStyleGenerator.h);
// - the sub colour getInt(0, 2) (1);
// - with thrusters: their side among the four perpendiculars, getInt(3) (1);
// - per sub node: its type getInt(0, 1) (1), its point getVector (3), on a
//   symmetric generator its size getVector (3), noIntersection test(0.75) (1).
#pragma once

#include "Generation/InnerArmElement.h"

#include <glm/vec3.hpp>

class Color;

class ShipContainerElement : public InnerArmElement
{
public:
    // Null until generation.
    CraftStyleNode* mainNode = nullptr;
    // The segment's size (the arm's).
    glm::vec3 size;
    // Sub nodes inside the main node, 0 to 3.
    int subCount;
    bool thrusters;

    ShipContainerElement(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size, int subCount,
                         bool thrusters);

    void generate() override;
    CraftStyleNode* getMainNode() override;
    // Always empty.
    NodeDirections connectorsByNode() override;

private:
    bool symmetric() const;
    void sizeMainNode(CraftStyleNode& main);
    void addThrusters(CraftStyleNode& main, const Color& color);
    void addSubNode(CraftStyleNode& main, const Color& color);
};
