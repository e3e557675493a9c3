/*
 * Each overload sets visible to whether its brush reports NotScaling, overwriting the earlier
 * value.
 */
#include "MouseVisibleVisitor.h"

#include "BlockBrush.h"
#include "BlockTemplateBrush.h"

void MouseVisibleVisitor::visit(BlockBrush& brush)
{
    visible = brush.getScaleMode() == BlockBrush::NotScaling;
}

void MouseVisibleVisitor::visit(BlockTemplateBrush& brush)
{
    visible = brush.getScaleMode() == BlockTemplateBrush::NotScaling;
}
