// The pause menu's own buttons: "Resume" hides the pause menu, "Leave
// Editor" asks the session state to leave for the main menu.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UITooltipButton.h"

#include <glm/vec2.hpp>

class ClientSessionState;
class UIMenu;

class ResumeGameButton final : public UITooltipButton
{
public:
    // The menu (the pause menu, which the button hides) is not owned.
    ResumeGameButton(UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper);
    void onPressed() override;

private:
    UIMenu* pauseMenu;
};

class EndGameButton final : public UITooltipButton
{
public:
    // Neither menu nor state is owned.
    EndGameButton(UIMenu* menu, ClientSessionState* sessionState, const glm::vec2& lower, const glm::vec2& upper);
    // ClientSessionState::leave.
    void onPressed() override;

private:
    ClientSessionState* sessionState;
};
