/*
 * Builds a centred window with one selection grid as its child, and passes each hide and show on
 * to that grid after the window's own.
 */
#include "BuildingGridWindow.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/UI/UISelection.h"

namespace
{

// At 1920 x 1080, a 355 x 335 window starts at (782.5, 372.5). The constructor needs this for its
// base class, so rendering must be set up before such a window is made.
glm::vec2 centredWindowLower(const glm::vec2& size)
{
    return requireRendering("BuildingGridWindow").getResolution() * 0.5f - size * 0.5f;
}

} // namespace

BuildingGridWindow::BuildingGridWindow(UIMenu* menu, const glm::vec2& size, const std::string& caption, int columns)
    : UIWindow(menu, centredWindowLower(size), centredWindowLower(size) + size)
{
    setCaption(caption);
    setCloseable(true);
    movable = true;
    closeOnEscape = true;
    selection = static_cast<UISelection*>(addChild(new UISelection(glm::vec2(0.0f), size, columns)));
}

void BuildingGridWindow::hide()
{
    UIWindow::hide();
    selection->hide();
}

void BuildingGridWindow::show()
{
    UIWindow::show();
    selection->show();
}
