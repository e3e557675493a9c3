/*
 * Copies the player's resources and money at construction and compares them with the current
 * values in each update, so that a change marks the element dirty once.
 */
#include "PlayerStats.h"

#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"

PlayerStats::PlayerStats(Session* session) : UIElement(glm::vec2(0.0f), glm::vec2(370.0f, 20.0f)), session(session)
{
    if (const ClientPlayer* player = session->getPlayer())
    {
        resources = player->getResources();
        money = player->getMoney();
    }
}

void PlayerStats::update()
{
    UIElement::update();
    const ClientPlayer* player = session->getPlayer();
    if (player == nullptr)
        return;
    const Resources current = player->getResources();
    const int currentMoney = player->getMoney();
    if (current != resources || currentMoney != money)
        setDirty(true);
    // Stored only after the comparison; any earlier and no change would be seen.
    resources = current;
    money = currentMoney;
}
