/*
 * Both buttons pass a press straight on: one hides the menu it was built for, the other leaves the
 * rest to the session state. Their pointers are unowned, so menu and state must outlive them.
 */
#include "PauseMenuButtons.h"

#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/UIMenu.h"

ResumeGameButton::ResumeGameButton(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(menu, "Resume", "Resume", lower, upper), pauseMenu(menu)
{
}

void ResumeGameButton::onPressed()
{
    pauseMenu->hide();
}

EndGameButton::EndGameButton(UIMenu* menu, ClientSessionState* sessionState, const glm::vec2& lower,
                             const glm::vec2& upper)
    : UITooltipButton(menu, "Leave Editor", "Leave the editor", lower, upper), sessionState(sessionState)
{
}

void EndGameButton::onPressed()
{
    sessionState->leave();
}
