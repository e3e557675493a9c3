// Turret items in scripts: the Lua types TurretTemplate and InventoryTurret,
// whose objects each own a template with its own weapons and crew, and the
// global functions that make templates from turrets and from the generator.
//
// Both types name IArmedObject (ScriptArmedObject.h) as their base: its
// methods stand in their metatables, and every key they do not know goes on
// to its property hooks, on the template's own cp::Weapons. A copy clones the
// weapons and the crew, so a change through one object never shows in another.
//
// Lua name "TurretTemplate", metatable "Vantrel.ScriptTurretTemplate":
//   TurretTemplate()       size 0, turning speed 1, no weapons, an empty
//                          crew; any arguments are ignored
//   t:getCrew()            a new Crew copied from the template's crew
// Lua name "InventoryTurret", metatable "Vantrel.ScriptInventoryTurret":
//   InventoryTurret()      the default turret, also for nil at position 2
//   InventoryTurret(t)     made from the TurretTemplate t, components cloned;
//                          any other user object (an InventoryTurret too)
//                          gives the default turret; any other value logs one
//                          "error constructing InventoryTurret: invalid type
//                          '<Lua type>' at stack position 2, expected
//                          TurretTemplate or nil" line and gives nil
//   i:getCrew()            as for TurretTemplate
//   i:template()           a new TurretTemplate copied from the turret
// Properties of both:
//   itemType (read)        1 for a TurretTemplate, 0 for an InventoryTurret
//   size, turningSpeed (read, write "float")
// Globals, installed in this order:
//   CreateTemplateFromTurret(entity)   the template of a turret entity: its
//                          turret's size and turning speed, clones of its
//                          weapons and crew; a missing component fails the
//                          call with "Component <name> not found"
//   GenerateTurretTemplate(seed, weaponType, dps, techLevel, rarity, material)
//                          ("int", "int", "float", "int", Rarity, Material,
//                          read from position 6 down to 1) the generator's
//                          template; seed 0 draws from the thread's Random,
//                          any other seed from a Random of that seed, so the
//                          same arguments give the same template; a weapon
//                          type outside 0 to 10 fails the call
//
// Threads: plain values; the bindings run on the thread of their script.
#pragma once

#include "Game/InventoryTurret.h"
#include "Game/TurretTemplate.h"
#include "ScriptApi/ScriptArmedObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptTurretTemplate : public TurretTemplate, public ScriptArmedObject
{
public:
    ScriptTurretTemplate() = default;
    explicit ScriptTurretTemplate(const TurretTemplate& blueprint) : TurretTemplate(blueprint) {}

    const cp::Weapons& getWeapons() const override { return TurretTemplate::getWeapons(); }
    cp::Weapons& getWeapons() override { return TurretTemplate::getWeapons(); }
};

class ScriptInventoryTurret : public InventoryTurret, public ScriptArmedObject
{
public:
    ScriptInventoryTurret() = default;
    explicit ScriptInventoryTurret(const TurretTemplate& blueprint) : InventoryTurret(blueprint) {}

    const cp::Weapons& getWeapons() const override { return TurretTemplate::getWeapons(); }
    cp::Weapons& getWeapons() override { return TurretTemplate::getWeapons(); }
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptTurretTemplate>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptInventoryTurret>();

namespace Scripting
{

// A new TurretTemplate object holding a copy of the template; returns 1.
int push(lua_State* state, const TurretTemplate& blueprint);
// A new InventoryTurret object holding a copy of the turret; returns 1.
int push(lua_State* state, const InventoryTurret& turret);

} // namespace Scripting
