// A building window that is one selection grid: centred on the screen at
// its size, captioned, movable, with a close box, closing on Escape, the
// grid covering the whole window. Hiding or showing the window does the
// same to the grid, so the grid's own flag always matches. The colours and
// shapes windows are such windows.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>
#include <string>

class UIMenu;
class UISelection;

class BuildingGridWindow : public UIWindow
{
public:
    // The menu is not owned and may be null.
    BuildingGridWindow(UIMenu* menu, const glm::vec2& size, const std::string& caption, int columns);

    void hide() override;
    void show() override;

    UISelection* getSelection() const { return selection; }

private:
    // Owned through the child list.
    UISelection* selection = nullptr;
};
