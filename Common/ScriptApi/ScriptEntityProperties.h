// The properties of the Lua type Entity, matched by the hash of the key.
// Reads push nil when the entity lacks the component; writes to an absent
// component do nothing and leave the value unread. Position and EntityType
// are required: an entity without them fails with "Component <name> not
// found". Truth values are the integers 1 and 0; vectors, matrices and crews
// are new objects, so changing one changes the entity only when written back.
//
//   index (read, write "int")   writing re-targets the handle, unchecked
//   type (read, write "int")    EntityType; a write sends no event
//   isShip, isDrone, isStation, isTurret, isAsteroid, isWreckage, isAnomaly,
//   isLoot, isWormHole, isFighter, isUnknown, isOther, isControllable (read)
//   name, title (read, write "string"), factionIndex (read, write "int")
//   translation (read, write dvec3; a write jumps), translationf (read vec3)
//   position (read, write Matrix: the whole transform)
//   orientation (read, write Matrix: the rotation alone; a write jumps)
//   look, up, right (read vec3)
//   mass, volume (read, from the plan's statistics)
//   durability (read, write "double"; clamped), maxDurability (read),
//   invincible (read, write truth value)
//   shieldDurability, shieldMaxDurability (read, write "double"), isShieldActive
//   hyperspaceCooldown (read, write "float"; clamped to the maximum)
//   desiredVelocity (read, write "float"), aimedPosition (read, write vec3),
//   controlActions (read, write "int"), hasMovementActions (read)
//   selectedObject (read an Entity or nil; write any value: an Entity selects
//                  its index, anything else clears the selection to -1)
//   isArmed, isUnarmed (read, the entity's own Weapons), numTurrets (read)
//   crew (read, write Crew: the members replace the entity's), crewSize,
//   maxCrewSize, requiredCrew (read)
//   maxCargoSpace, occupiedCargoSpace, freeCargoSpace, numCargos (read)
//   hangarSpace, occupiedHangarSpace (always 0), freeHangarSpace,
//   minFighters (space x 0.125, truncated), maxFighters (space, truncated)
#pragma once

#include <cstdint>

class ScriptEntity;
struct lua_State;

namespace Scripting
{

// Pushes the value of the property that the key names and answers true.
bool readEntityProperty(lua_State* state, ScriptEntity& handle, uint32_t key);
// Writes the value at position 3 to the writable property that the key names.
bool writeEntityProperty(lua_State* state, ScriptEntity& handle, uint32_t key);

} // namespace Scripting
