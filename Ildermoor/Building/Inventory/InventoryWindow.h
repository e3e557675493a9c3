// The window "Building Inventory": a UIWindow whose hiding and showing
// also hide and show each of its children, so that its lists, combo boxes
// and buttons follow it. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

class InventoryWindow : public UIWindow
{
public:
    using UIWindow::UIWindow;

    void hide() override;
    void show() override;
};
