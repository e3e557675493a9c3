// A round shape made of thin slices: a centre node and stacks of slices
// ("cylindricalSub") whose widths follow a circle, so that the plan grows a
// disc or a spindle around the element's direction, its axis. The style
// generator picks the dimensions and colours and calls one of the two build
// operations in place of generate:
// - a disc is a centre ("cylindricalCenter", the input node) with one stack
//   of slices along the axis and one against it; nothing grows out of it;
// - a spindle is one stack from the narrow tip (the input node) to the centre
//   (a type 6 block) and one from the centre out to the far tip; further
//   elements may grow at the far tip along the axis and at the centre on the
//   four sides.
//
// Sizes are in plan units. Nothing here draws from the random source.
#pragma once

#include "Generation/ShipElement.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>

class CylindricalElement : public ShipElement
{
public:
    // Half the width of the centre node.
    float centerRadius;
    // Length of the centre node along the axis.
    float centerLength;
    // Half the width of the widest slice.
    float radius;
    // Length of one stack of slices; it also fixes how many slices there are.
    float length;
    Color centerColor;
    // Colour of every slice.
    Color color;

    CylindricalElement(CraftStyleGenerator* generator, Direction direction, float centerRadius, float centerLength,
                       float radius, float length, Color centerColor, Color color);

    // Throws std::runtime_error "not implemented": a cylindrical element is
    // built by generateDisc or generateSpindle, which need the caller's choice.
    void generate() override;

    // The centre and, for n = length + 1 truncated, n slices per stack, built
    // step by step in turn along the axis and against it; no connectors.
    // Nothing but the centre when n is 0 or less.
    void generateDisc();
    // The tip half (2·length + 1 truncated slices, the tip first), the centre
    // and the far half. Throws std::invalid_argument "Spindle length must not
    // be negative" before making a node, since a negative length leaves the
    // halves without a slice to join the centre to.
    void generateSpindle();

    // centerLength along the axis, 2·centerRadius across.
    glm::vec3 centerSize() const;
    // Slice i of n: length / n along the axis of along, 2·radius·w across,
    // where w = sin(acos(i / n)) is the circle's height at i / n.
    glm::vec3 sliceSize(int i, int n, Direction along) const;

private:
    CraftStyleNode* makeCenter(CraftStyleNode* node, int32_t type);
    CraftStyleNode* makeSlice(CraftStyleNode* node, int i, int n, Direction along);
    // Lets previous carry next, one more child along the given direction.
    static void attach(CraftStyleNode& previous, const CraftStyleNode& next, Direction along);
};
