/*
 * Decides on each update whether the building HUD is visible, and passes the update on to the
 * children only when it is.
 */
#include "BuildingHud.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Session/ClientPlayer.h"
#include "Ildermoor/Session/PlayerState.h"
#include "Ildermoor/Session/Session.h"

BuildingHud::BuildingHud(UIMenu* menu, Session* session) : menu(menu), session(session)
{
    hidden = true;
    stats = static_cast<BuildingStats*>(appendChild(new BuildingStats(session)));
    inventory = static_cast<BuildingInventory*>(appendChild(new BuildingInventory(menu, session)));
}

void BuildingHud::update()
{
    // Noted before the check, so updates that arrive while the HUD is hidden count too.
    record.noteUpdate();
    if (!isBuilding())
    {
        hide();
        return;
    }
    show();
    UIContainer::update();
}

// Tests each link before following it: a missing session, player, craft or plan gives false, and
// so does a plan without blocks.
bool BuildingHud::isBuilding() const
{
    if (session == nullptr || session->getPlayer() == nullptr ||
        session->getPlayer()->getStateKind() != PlayerState::building)
        return false;
    const Entity* craft = session->getCraft();
    const auto* plan = craft != nullptr ? craft->tryGet<cp::Plan>() : nullptr;
    return plan != nullptr && !plan->isEmpty();
}
