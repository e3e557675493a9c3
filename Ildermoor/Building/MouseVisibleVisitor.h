// Asks the active building brush whether the mouse stays shown: visible is
// true when made, and only the brushes that scale with the mouse (block and
// template brushes, filled in with their own work) turn it off.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

class MouseVisibleVisitor final : public Brush::Visitor
{
public:
    bool visible = true;
};
