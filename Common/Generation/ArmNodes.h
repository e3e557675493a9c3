// The nodes and links that both kinds of arm make: start and end nodes, hub
// nodes and the rules along the arm between two of its pieces.
//
// Draws: makeEndNode getInt(0, 2) for the colour (1), then addAntennas (see
// CraftStyleGenerator.h); makeHubNode getBool for the colour (1); link as
// ShipElement::addAttachRule. Plain functions; the caller's thread.
#pragma once

#include "Plans/Direction.h"

#include <cstdint>
#include <glm/vec3.hpp>

class CraftStyleNode;
class ShipElement;

namespace arms
{

// The counts of a link's rule, min/max/probability.
struct Counts
{
    uint32_t minNumber;
    uint32_t maxNumber;
    int32_t probability;
};

// The single node of a start or end holder: a random colour, the size, the
// children and then antennas, each of which allows one child more.
CraftStyleNode* makeEndNode(ShipElement& holder, const char* name, const glm::vec3& size, uint32_t maxChildren);
// The single node of a hub holder: colour 1 or 2 of the style, one child.
CraftStyleNode* makeHubNode(ShipElement& holder, const char* name, const glm::vec3& size);
// A rule along the arm's direction from node of one piece to an input node of
// the other, with addedChildren more children for node.
void link(ShipElement& from, CraftStyleNode* node, ShipElement& to, Direction along, Counts counts, int addedChildren);

} // namespace arms
