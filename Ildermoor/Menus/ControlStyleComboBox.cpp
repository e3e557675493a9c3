/*
 * Picking an entry first makes its style current in GameInput and then rebuilds the window, whose
 * rows depend on that style.
 */
#include "ControlStyleComboBox.h"

#include "KeyLayoutWindow.h"

ControlStyleComboBox::ControlStyleComboBox(UIMenu* menu, KeyLayoutWindow* window, const glm::vec2& lower,
                                           const glm::vec2& upper)
    : UIValueComboBox(menu, lower, upper), window(window)
{
}

void ControlStyleComboBox::onSelectionChanged(int)
{
    GameInput::instance().setControlStyle(getSelectedValue());
    window->rebuild();
}
