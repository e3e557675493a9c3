/*
 * Hides the mouse while a visited block brush is scaling.
 */
#include "MouseVisibleVisitor.h"

#include "BlockBrush.h"

void MouseVisibleVisitor::visit(BlockBrush& brush)
{
    visible = brush.getScaleMode() == BlockBrush::NotScaling;
}
