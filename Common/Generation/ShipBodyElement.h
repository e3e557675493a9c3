// A solid body block that carries much of a craft's bulk: a main node
// ("BodyMain") studded with 4 to 15 smaller cargo or thruster blocks
// ("bodySubNode"), perhaps antennas and a row of decorations, that may repeat
// itself in its direction of growth and offers a connector in every direction.
//
// Draws in generate, in order:
// - symmetric generator: the mirror axis getInt(0, 6) (1; 0 to 2 pick x, y, z);
// - the main colour and the sub colour, getInt(0, 1) each (2);
// - addAntennas (see CraftStyleGenerator.h);
// - getBool for decorations (1); when it holds, decorations are allowed and
//   the element has a mirror axis: pickPerpendicular, then addDecorations;
// - the sub node count getInt(4, 15) (1), then per sub node: its type
//   getInt(0, 1) (1), noIntersection getBool (1), its point getVector (3) and
//   the component set to 0, getInt(0, 2) (1);
// - maxRepetitions getInt(2, 3) (1).
#pragma once

#include "Generation/ShipElement.h"

#include <glm/vec3.hpp>

class Color;

class ShipBodyElement : public ShipElement
{
public:
    glm::vec3 size;

    ShipBodyElement(CraftStyleGenerator* generator, Direction direction, const glm::vec3& size);

    void generate() override;

private:
    void sizeMainNode(CraftStyleNode& main);
    void decorate(CraftStyleNode& main);
    void addSubNode(CraftStyleNode& main, const Color& color);
};
