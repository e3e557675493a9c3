// The shared part of the multi-splitters: an organizer cut into splits + 1
// equal parts along one axis (rows for UIHorizontalMultiSplitter, columns
// for UIVerticalMultiSplitter) with a gap between neighbours (UIEqualParts
// along its inner rectangle); each part spans the inner rectangle across and
// is then shrunk by the margins.
//
// Callers keep splits >= 0 and indices within 0 to splits (others are not
// checked). Units: pixels as floats; padding, gap and margins ints. Nothing
// here throws. Threads: the main thread only.
#pragma once

#include "UIOrganizer.h"

class UIEqualParts;

class UIMultiSplitter : public UIOrganizer
{
public:
    // The part of the index, less the margins.
    Rect partition(int index) const;
    Rect firstPartition() const { return partition(0); }
    Rect lastPartition() const { return partition(splits); }
    // The middle of the gap after the part, measured from the inner rectangle's start.
    float splitPosition(int index) const;

    int gap;
    int splits;

protected:
    enum class Axis
    {
        Rows,
        Columns,
    };

    // All paddings the padding, margins 0.
    UIMultiSplitter(const Rect& rect, int gap, int padding, int splits, Axis axis);

private:
    Axis axis;

    UIEqualParts parts() const;
};
