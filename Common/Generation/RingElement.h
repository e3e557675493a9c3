// A square frame around an arm's axis: a centre ("ringCenter"), four spokes
// ("connectorNode") out to the perpendiculars of the direction, a side
// ("ringNode") at the end of each spoke, and corner edges ("ringedge", type
// 100) on the two sides parallel to the first perpendicular. Each side is a
// connector in its outward direction and is offered to the arm through
// connectorsByNode; the centre is a connector along the direction.
//
// Sizes are in plan units. Draws in generate, in order: the spoke length
// getFloat(2, 6), the spoke width getFloat(0.2, 0.4), the thickness along the
// direction and across, getFloat(0.6, 1) each (4 in all); the side type
// getInt(0, 2) (1); per side test(0.5) for antennas (1), followed by
// addAntennas when it holds and the direction lies on the y axis.
#pragma once

#include "Generation/InnerArmElement.h"

#include <glm/vec3.hpp>

class RingElement : public InnerArmElement
{
public:
    // Thickness factor; the arms pass the style's ring scale.
    float scale;
    // Null until generation.
    CraftStyleNode* center = nullptr;
    // Each side with the outward direction in which it is a connector.
    NodeDirections sideConnectors;

    RingElement(CraftStyleGenerator* generator, Direction direction, float scale);

    void generate() override;
    CraftStyleNode* getMainNode() override;
    // A copy of sideConnectors.
    NodeDirections connectorsByNode() override;

private:
    // The frame's measures, drawn once per ring.
    struct Measures
    {
        // Spoke length and width.
        float spokeLength;
        float spokeWidth;
        // Side thickness along the direction and across it.
        float thicknessAlong;
        float thicknessAcross;
        int32_t sideType;
    };

    Measures drawMeasures();
    CraftStyleNode* addSpoke(Direction outward, const Measures& measures);
    CraftStyleNode* addSide(CraftStyleNode& spoke, Direction outward, const Measures& measures);
    void addEdges(CraftStyleNode& side, Direction outward, const Measures& measures);
    CraftStyleNode* makeFramePiece(const char* name, int32_t type, uint32_t maxChildren, const glm::vec3& size);
};
