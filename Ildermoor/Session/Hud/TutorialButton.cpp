/*
 * Builds a quick menu button with a help icon that is disabled from construction on.
 */
#include "TutorialButton.h"

#include "Ildermoor/UI/UITooltipLine.h"

#include <vector>

TutorialButton::TutorialButton(Session* session, int slot)
    : QuickMenuButton(slot, "data/textures/icons/help.png"), session(session)
{
    setTooltip(std::vector<UITooltipLine>{UITooltipLine()});
    setEnabled(false);
}
