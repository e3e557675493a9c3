/*
 * Answers script questions about docks and the hyperspace block, and lets scripts start such a
 * block. The functions look up the component on the entity at position 1, read what else they
 * need, and push the result. For a missing component the single-value queries give nil, the dock
 * list gives no values and the blocking call does nothing. The docked test is the exception: it
 * works on two entities and gives a truth value in every case.
 */
#include "ScriptEntityDocking.h"

#include "Components/DockingPositions.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/HyperspaceEngine.h"
#include "ScriptApi/ScriptEntityAccess.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptErrors.h"
#include "Scripting/TruthValue.h"

#include <lua.hpp>
#include <string>

namespace entityDocking
{

using namespace Scripting;

constexpr int droneEntityType = 2;

// An entity without a type component counts as no drone.
bool isDroneEntity(const Entity& entity)
{
    const auto* type = entity.tryGet<cp::EntityType>();
    return type != nullptr && type->is(droneEntityType);
}

// Whether the station's docks hold the craft.
bool holdsInDock(const Entity& station, Entity& craft)
{
    const auto* docks = station.tryGet<cp::DockingPositions>();
    return docks != nullptr && docks->isDocked(&craft);
}

int getRandomDockingPosition(lua_State* state)
{
    const auto* docks = checkEntity(state, 1).tryGet<cp::DockingPositions>();
    const float size = getFloat(state, 2);
    if (docks == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    return push(state, docks->getRandomDockingPosition(size));
}

int isDocked(lua_State* state)
{
    Entity& self = checkEntity(state, 1);
    Entity& other = checkEntity(state, 2);
    // Drones are settled before any dock is looked at, so one drone among the two is enough for a
    // yes.
    if (isDroneEntity(self) || isDroneEntity(other))
        return pushTruth(state, true);
    // Either entity may be the station, so both directions are tried and the order of the
    // arguments does not matter.
    return pushTruth(state, holdsInDock(self, other) || holdsInDock(other, self));
}

int getDockingPositions(lua_State* state)
{
    const auto* docks = checkEntity(state, 1).tryGet<cp::DockingPositions>();
    if (docks == nullptr)
        return 0;
    // Lua guarantees a C function only 20 free stack slots, which 11 docks with their 22 values
    // would already exceed. For 30 docks 61 slots are requested.
    const auto& all = docks->getDocks();
    // Two values per dock, and room for one more while a push works.
    if (!lua_checkstack(state, int(2 * all.size()) + 1))
        throwError(state, "too many docking positions to return: " + std::to_string(all.size()));
    for (const cp::DockingPositions::Dock& dock : all)
    {
        push(state, dock.position);
        push(state, dock.direction);
    }
    return int(2 * all.size());
}

int hyperspaceBlocked(lua_State* state)
{
    const auto* engine = checkEntity(state, 1).tryGet<cp::HyperspaceEngine>();
    if (engine == nullptr)
    {
        lua_pushnil(state);
        return 1;
    }
    // The remaining block time counts down, so exactly 0 already means free.
    return pushTruth(state, engine->blockCooldown > 0.0f);
}

int blockHyperspace(lua_State* state)
{
    auto* engine = checkEntity(state, 1).tryGet<cp::HyperspaceEngine>();
    const float seconds = getFloat(state, 2);
    if (engine != nullptr)
        engine->blockHyperspace(seconds);
    return 0;
}

} // namespace entityDocking
