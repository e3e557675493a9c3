// Asks the active building brush whether the mouse stays shown: visible is
// true when made, and only the brushes that scale with the mouse turn it
// off: the block brush and the template brush while a scale drag runs.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"

class MouseVisibleVisitor final : public Brush::Visitor
{
public:
    bool visible = true;

    void visit(BlockBrush& brush) override;
    void visit(BlockTemplateBrush& brush) override;
};
