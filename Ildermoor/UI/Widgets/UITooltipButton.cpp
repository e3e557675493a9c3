/*
 * Keeps a hint text and, from its hover hook, hands it to the menu it was given.
 */
#include "UITooltipButton.h"

#include "Ildermoor/UI/UIMenu.h"

#include "Utilities/Rect.h"

UITooltipButton::UITooltipButton(UIMenu* menu, const std::string& caption, const std::string& hint, const Rect& rect)
    : UIButton(caption, rect), menu(menu), hint(hint)
{
}

UITooltipButton::UITooltipButton(UIMenu* menu, const std::string& caption, const std::string& hint,
                                 const glm::vec2& lower, const glm::vec2& upper)
    : UIButton(caption, lower, upper), menu(menu), hint(hint)
{
}

void UITooltipButton::setTooltip(const std::string& text)
{
    hint = text;
}

bool UITooltipButton::onHover()
{
    // Asked before the menu is touched, so a disabled button leaves the hint line as it is.
    if (!isEnabled())
        return false;
    if (menu != nullptr)
        menu->setTooltip(hint);
    return true;
}
