// Equal parts of one axis of a splitter, from start to end with a gap
// between neighbours: the rows of a horizontal multi-splitter, the columns
// of a vertical one, and both axes of a grid.
//
// Thickness t = ((end - start) - gap (parts - 1)) / parts. Part k runs from
// start + k (t + gap) to that + t up to rounding: the first part starts at
// start exactly and the last ends at end exactly; index 0 follows the first
// part's rule also when it is the only part. The offsets keep the rounding
// the layouts rely on: the product with (t + gap) in single precision, its
// sum with gap / 2 + t in double precision, rounded to float once. Indices
// outside 0 to parts - 1 are not checked (the middle rule then reaches past
// the ends). Units: pixels as floats. A plain value; any thread.
#pragma once

#include <glm/vec2.hpp>

class UIEqualParts
{
public:
    // parts >= 1.
    UIEqualParts(float start, float end, int parts, int gap);

    // The part's first and last coordinate, as x and y.
    glm::vec2 span(int index) const;
    // The middle of the gap after the part, from start.
    float splitPosition(int index) const;

private:
    float start;
    float end;
    int parts;
    float gap;
    float thickness;

    // index (t + gap) + (gap / 2 + t), rounded as the class comment says.
    float offset(int index) const;
};
