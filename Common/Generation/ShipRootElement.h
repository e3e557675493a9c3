// The element every generated style starts from: one node named "root",
// growing along z, with a random size, two children, and a connector in every
// direction. A symmetric generator with a mirror axis gives the root that axis.
//
// Draws in generate: randomSize (4 raw values).
#pragma once

#include "Generation/ShipElement.h"

class ShipRootElement : public ShipElement
{
public:
    explicit ShipRootElement(CraftStyleGenerator* generator);

    void generate() override;
};
