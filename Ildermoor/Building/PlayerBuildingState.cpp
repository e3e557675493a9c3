#include "PlayerBuildingState.h"

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"

namespace
{

constexpr int buildingEntryDroneType = 2;
constexpr int buildingEntryFighterType = 10;

} // namespace

bool PlayerBuildingState::canEnterBuildingMode(ClientPlayer&, Entity& craft, std::string& reason)
{
    if (craft.tryGet<cp::ClientControlUnit>() == nullptr || craft.tryGet<cp::Plan>() == nullptr ||
        craft.tryGet<cp::Owner>() == nullptr)
    {
        reason = "Your craft doesn't meet all requirements for building.";
        return false;
    }
    const cp::EntityType* type = craft.tryGet<cp::EntityType>();
    if (type != nullptr && type->is(buildingEntryDroneType))
    {
        reason = "You can't edit your drone. Found a ship first!";
        return false;
    }
    if (type != nullptr && type->is(buildingEntryFighterType))
    {
        reason = "You can't edit fighters.";
        return false;
    }
    return true;
}
