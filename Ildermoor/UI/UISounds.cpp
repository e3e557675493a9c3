/*
 * Keeps each interface sound's name and volume in one place, so callers cannot differ in loudness.
 */
#include "UISounds.h"

#include "UIEnvironment.h"

namespace ui
{

void playHoverSound()
{
    UIEnvironment::get().playSound("interface/mouseover", 0.3f);
}

void playClickSound()
{
    UIEnvironment::get().playSound("interface/button_click", 0.8f);
}

void playCheckBoxSound()
{
    UIEnvironment::get().playSound("interface/checkbox", 0.7f);
}

} // namespace ui
