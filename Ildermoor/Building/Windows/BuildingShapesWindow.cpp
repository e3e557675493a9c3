/*
 * Fills its grid on the first show and leaves the rest to the base window; the empty grid is
 * itself the sign that filling is still due, so there is no separate flag.
 */
#include "BuildingShapesWindow.h"

#include "Ildermoor/UI/UISelection.h"
#include "Plans/Box.h"
#include "UIBoxSelectionItem.h"

#include <glm/vec2.hpp>

BuildingShapesWindow::BuildingShapesWindow(UIMenu* menu, Session* session)
    : BuildingGridWindow(menu, glm::vec2(740.0f, 475.0f), "Building Shapes", columns), session(session)
{
}

void BuildingShapesWindow::show()
{
    if (getSelection()->getCells().empty())
    {
        for (const glm::vec3& size : shapeSizes())
            getSelection()->addCopy(UIBoxSelectionItem(session, Box(glm::vec3(0.0f), size, Box::Cube), iconDistance));
    }
    BuildingGridWindow::show();
}

std::vector<glm::vec3> BuildingShapesWindow::shapeSizes()
{
    constexpr float step = 0.75f;
    std::vector<glm::vec3> sizes;
    for (int i = 1; i <= 7; ++i)
        sizes.emplace_back(step * float(i));
    // Runs from 2 to 8 and not from 1 to 7: the count stays seven, one full grid row, with lengths
    // from 1.5 to 6.
    for (int i = 2; i <= 8; ++i)
        sizes.emplace_back(step * float(i), 1.0f, 1.0f);
    for (int i = 2; i <= 8; ++i)
        sizes.emplace_back(step * float(i), 1.0f, step * float(i));
    for (int k = 2; k <= 5; ++k)
    {
        for (int i = 2; i <= 8; ++i)
            sizes.emplace_back(step * float(i), 1.0f, step * float(k));
    }
    return sizes;
}
