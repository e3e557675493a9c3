// A button with a hint text that it writes into its menu's hint line (the
// status line at the bottom of the screen) every frame while it is hovered
// and enabled; the key-binding buttons and the menus' buttons use it. The
// one-text setTooltip sets the hint instead of a tooltip box.
//
// Threads: the main thread only.
#pragma once

#include "UIButton.h"

#include <glm/vec2.hpp>
#include <string>

class Rect;
class UIMenu;

class UITooltipButton : public UIButton
{
public:
    // The menu is not owned and may be null (no hint is written).
    UITooltipButton(UIMenu* menu, const std::string& caption, const std::string& hint, const Rect& rect);
    UITooltipButton(UIMenu* menu, const std::string& caption, const std::string& hint, const glm::vec2& lower,
                    const glm::vec2& upper);

    using UIButton::setTooltip;
    // Stores the hint.
    void setTooltip(const std::string& text) override;

    const std::string& getHint() const { return hint; }

protected:
    // Enabled: the menu's hint line for this frame, true. Disabled: false.
    bool onHover() override;

private:
    UIMenu* menu;
    std::string hint;
};
