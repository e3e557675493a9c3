// A choice of 49 ready-made box sizes for the block brush: a window of
// 740 x 475, centred on the screen, captioned "Building Shapes", movable,
// with a close box, closing on Escape, whose one child is a selection grid of
// seven columns over the whole window. Hiding or showing the window does the
// same to the grid.
//
// The boxes, all of shape type 0 centred on the origin, seven per row (x by
// y by z, i = 2..8 unless said):
//   row 1       0.75 i cubes for i = 1..7
//   row 2       0.75 i by 1 by 1
//   row 3       0.75 i by 1 by 0.75 i
//   rows 4-7    0.75 i by 1 by 0.75 k for k = 2, 3, 4, 5
// Each item's 128 x 128 icon is rendered once, seen from distance 15, when
// its copy enters the grid; choosing one gives the block brush its size.
// The grid is filled when the window is first shown: every session makes
// the window, and rendering 49 icons for one the user may never open would
// slow every session's start. The window must die while the GL context
// lives (the items own icons).
//
// Threads: the main thread only (GL).
#pragma once

#include "BuildingGridWindow.h"

#include <glm/vec3.hpp>
#include <vector>

class Session;
class UIMenu;

class BuildingShapesWindow final : public BuildingGridWindow
{
public:
    static constexpr int columns = 7;
    static constexpr float iconDistance = 15.0f;

    // The session is not owned and may be null (choosing does nothing).
    BuildingShapesWindow(UIMenu* menu, Session* session);

    // Fills the grid the first time.
    void show() override;

    // The 49 sizes in the order of the grid.
    static std::vector<glm::vec3> shapeSizes();

private:
    // Not owned.
    Session* session;
};
