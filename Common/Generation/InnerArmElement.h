// One piece of an arm: a container or a ring. An arm makes its pieces,
// generates them, links its hub or neighbouring pieces to their main nodes
// and lets them go again within its own generation; their nodes stay with the
// style generator.
#pragma once

#include "Generation/ShipElement.h"

#include <list>
#include <map>

class InnerArmElement : public ShipElement
{
public:
    // Nodes with their connector directions, in the order the nodes were
    // made, so that the arm's connector lists come out the same in every run.
    using NodeDirections = std::map<CraftStyleNode*, std::list<Direction>, ShipElement::CreationOrder>;

    using ShipElement::ShipElement;

    // The node an arm links to: the one its hub reaches and from which the
    // piece reaches the next; nullptr before generation.
    virtual CraftStyleNode* getMainNode() = 0;
    // A copy of the piece's nodes that the arm is to offer as its own
    // connectors, each with its directions.
    virtual NodeDirections connectorsByNode() = 0;
};
