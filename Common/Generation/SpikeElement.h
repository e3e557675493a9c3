// A tapering chain that sticks out of another element: a root node
// ("spikeRoot") and 2 or 3 long thin segments ("spikeSub") in the element's
// direction, each thinner than the one before. Nothing grows out of a spike.
//
// Draws in generate, in order: randomSize twice (4 + 4 raw values), the
// segment count getInt(2, 3) (1).
#pragma once

#include "Generation/ShipElement.h"

class SpikeElement : public ShipElement
{
public:
    float scale;

    SpikeElement(CraftStyleGenerator* generator, Direction direction, float scale);

    void generate() override;
};
