// The key layout's "Reset": both control styles get their default bindings
// back (the current style stays), and the window lists them anew. The
// controls file is written when the window is hidden.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UITooltipButton.h"

#include <glm/vec2.hpp>
#include <string>

class KeyLayoutWindow;
class UIMenu;

class KeyLayoutResetButton : public UITooltipButton
{
public:
    // Neither the menu nor the window is owned.
    KeyLayoutResetButton(UIMenu* menu, KeyLayoutWindow* window, const std::string& caption, const std::string& hint,
                         const glm::vec2& lower, const glm::vec2& upper);

    void onPressed() override;

private:
    KeyLayoutWindow* window;
};
