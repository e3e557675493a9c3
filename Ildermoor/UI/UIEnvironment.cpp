/*
 * Keeps one replaceable pointer to the environment that answers, and falls back to a built-in one
 * while that pointer is null.
 */
#include "UIEnvironment.h"

namespace
{

UIEnvironment* installedUIEnvironment = nullptr;

UIEnvironment& defaultUIEnvironment()
{
    static UIEnvironment environment;
    return environment;
}

} // namespace

UIEnvironment& UIEnvironment::get()
{
    return installedUIEnvironment != nullptr ? *installedUIEnvironment : defaultUIEnvironment();
}

UIEnvironment* UIEnvironment::install(UIEnvironment* environment)
{
    // Handed back so that the caller can reinstall it; nested installs have to be undone in
    // reverse order.
    UIEnvironment* previous = installedUIEnvironment;
    installedUIEnvironment = environment;
    return previous;
}

bool UIEnvironment::isMouseVisible() const
{
    return true;
}

bool UIEnvironment::isCursorShown() const
{
    return true;
}

void UIEnvironment::drawTooltip(const std::vector<UITooltipLine>&, int, int)
{
}

void UIEnvironment::playSound(const std::string&, float)
{
}
