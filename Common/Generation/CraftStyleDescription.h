// The character of a generated craft style: base sizes and their spread,
// size factors per kind of element, symmetry, colours, which elements to place
// in which order and the directions they may take.
//
// Sizes are in plan units; the scales are plain factors. A description is
// inert data, copied by value; the style generator keeps its own copy of
// every field. No lock.
#pragma once

#include "Plans/Direction.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>
#include <list>
#include <map>

class CraftStyleDescription
{
public:
    // 1: elements make symmetric parts and perpendicular picks are fixed.
    int symmetric = 0;
    glm::vec3 baseSize{0.0f};
    // Overall size factor.
    float scale = 0.0f;
    // Spread of sizes: a random size lies between the base divided and multiplied by it.
    float variation = 0.0f;
    float bodyScale = 0.0f;
    // Arms and short arms.
    float armScale = 0.0f;
    float engineScale = 0.0f;
    float discScale = 0.0f;
    float spindleScale = 0.0f;
    // Passed to the rings inside arms.
    float ringScale = 0.0f;
    float spikeScale = 0.0f;
    // The mirror axis of a symmetric root: -1 none, 0 x, 1 y, 2 z.
    int mirrorAxis = -1;
    // Element kinds to place, in order.
    std::list<int> kinds;
    // Allowed attach directions per kind; a kind without entry may take any.
    std::map<int, std::list<Direction>> directionsByKind;
    // Attach direction favoured for every kind; -1 none.
    int preferredDirection = -1;
    // Upper bound of the antennas a body node gets.
    int maxAntennas = 0;
    // Elements get a second parent through cross connections.
    bool crossConnect = false;
    bool allowRings = false;
    bool allowDecorations = false;
    bool createEngines = false;
    bool createDocks = false;
    // Rule weight of arm links.
    int armWeight = 0;
    Color color1;
    Color color2;
    Color color3;
};
