/*
 * Passes hiding and showing on to the window's direct children, after the window itself.
 */
#include "InventoryWindow.h"

void InventoryWindow::hide()
{
    UIWindow::hide();
    for (UIElement* child : getChildren())
        child->hide();
}

void InventoryWindow::show()
{
    UIWindow::show();
    for (UIElement* child : getChildren())
        child->show();
}
