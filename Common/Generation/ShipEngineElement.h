// The propulsion section of a generated craft: a main engine node
// ("EngineMain", the input node) at the back, one of four kinds of exhaust
// detail behind it and four thruster blocks ("engineThrusterNode") around it.
// It always grows towards -z, the back of a craft, and offers no connectors,
// so nothing grows out of an engine. Variants:
// 0 plain: the main node alone becomes the engine block (type 3);
// 1 sub engine: a smaller engine ("engineSubNode") behind the main node,
//   pushed off the element's mirror axis, x or y;
// 2 nozzle: a wider engine ("engineSubNode") straight behind the main node;
// 3 nozzle grid: the main node grows by half and carries a staggered grid of
//   small engines ("multiEngineNode") on its back face, 0.72 apart; a main
//   node too small for one column or row becomes the engine block itself.
//
// Sizes in plan units. Draws in generate, in order: the variant getInt(0, 3)
// (1); variant 0 the colour getInt(0, 2) (1); variant 1 the mirror axis
// test(0.5) (1), the sub node's size getVector (3), its colour getInt(0, 2)
// (1) and its point getVector (3); variant 2 the colour getInt(0, 2) (1);
// variant 3 nothing. The thrusters draw nothing.
#pragma once

#include "Generation/ShipElement.h"

#include <glm/vec3.hpp>

class ShipEngineElement : public ShipElement
{
public:
    glm::vec3 size;

    ShipEngineElement(CraftStyleGenerator* generator, const glm::vec3& size);

    void generate() override;
    void generateSubEngine(CraftStyleNode& main);
    void generateNozzle(CraftStyleNode& main);
    void generateNozzleGrid(CraftStyleNode& main);

private:
    // One small engine of the grid at the offset on the back face.
    void addGridNozzle(CraftStyleNode& main, float x, float y);
    // The four thrusters around the main node, along y, x, -y and -x.
    void addThrusters(CraftStyleNode& main);
};
