/*
 * Resets the bindings in GameInput before the window rebuilds its rows, because the rows take
 * their captions from the bindings at the moment they are made.
 */
#include "KeyLayoutResetButton.h"

#include "Ildermoor/UI/Input/GameInput.h"
#include "KeyLayoutWindow.h"

KeyLayoutResetButton::KeyLayoutResetButton(UIMenu* menu, KeyLayoutWindow* window, const std::string& caption,
                                           const std::string& hint, const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(menu, caption, hint, lower, upper), window(window)
{
}

void KeyLayoutResetButton::onPressed()
{
    GameInput::instance().resetToDefaults();
    window->clearRows();
    window->rebuild();
}
