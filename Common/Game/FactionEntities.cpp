// The scene's query by faction object. It lives with the factions because the
// scene, a lower layer, knows the faction interface only by name.
#include "Game/IFaction.h"
#include "Scene/Scene.h"

std::vector<Entity*> Scene::getEntitiesOfFaction(const IFaction& faction) const
{
    return getEntitiesOfFaction(faction.getIndex());
}
