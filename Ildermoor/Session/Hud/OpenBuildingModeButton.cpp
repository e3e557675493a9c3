/*
 * Keeps a quick menu button in step with whether the player may build, and turns a click into a
 * state request. update refreshes the enabled flag and the tooltip together from one answer of the
 * player, while onPressed looks at the player's state at the moment of the click. Without a
 * session or player, neither goes beyond the base class's update.
 */
#include "OpenBuildingModeButton.h"

#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UITooltipLine.h"

#include <string>
#include <vector>

namespace
{

UITooltipLine buildingModeRun(const std::string& text, const Color& color = Color(1.0f, 1.0f, 1.0f))
{
    UITooltipLine run;
    run.color = color;
    run.text = text;
    return run;
}

} // namespace

OpenBuildingModeButton::OpenBuildingModeButton(Session* session, int slot)
    : QuickMenuButton(slot, "data/textures/icons/cargo-crane.png"), session(session)
{
}

void OpenBuildingModeButton::update()
{
    QuickMenuButton::update();
    ClientPlayer* player = session != nullptr ? session->getPlayer() : nullptr;
    if (player == nullptr)
        return;
    // Asked for on every update, so the tooltip follows the key name GameInput gives at that time.
    const std::string key = GameInput::instance().getKeyName(GameInput::BuildMode);
    std::string reason;
    // Fills reason, which is used only when building is refused.
    const bool allowed = player->canBuild(reason);
    setEnabled(allowed);
    std::vector<UITooltipLine> runs = {buildingModeRun("Building Mode "), buildingModeRun("("), buildingModeRun(key)};
    if (allowed)
    {
        runs.push_back(buildingModeRun(")"));
    }
    else
    {
        runs.push_back(buildingModeRun(")\n"));
        runs.push_back(buildingModeRun(reason, Color(1.0f, 1.0f, 0.0f)));
    }
    setTooltip(runs);
}

void OpenBuildingModeButton::onPressed()
{
    ClientPlayer* player = session != nullptr ? session->getPlayer() : nullptr;
    if (player == nullptr)
        return;
    player->requestState(player->getStateKind() == PlayerState::building ? PlayerState::flying : PlayerState::building);
}
