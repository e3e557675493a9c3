// The script's handle on one entity of a scene: the Lua type Entity. The
// handle keeps no entity data, only the index and the scene, and looks the
// entity up again on every access, so a script may keep it across frames; a
// deleted entity makes every later access fail instead of leaving a dangling
// pointer behind, and an entity that enters the scene under the same index
// makes the handle valid again.
//
// Lua name "Entity", metatable "Vantrel.ScriptEntity"; game scripts have it.
//   Entity(i), Entity:new(i)   ("int") the entity of index i in the scene of
//                              the calling script. Logged as "error
//                              constructing Entity: ..." and nil: no index
//                              ("invalid usage of entity, index required"),
//                              a script without a scene ("entity can only be
//                              created in context of a scene"), a missing
//                              entity ("entity with index <i> doesn't exist")
//   getParentEntity()          the entity that owns the calling game script;
//                              nil in a script that no entity owns
// An Entity handed to a script of another scene answers for the same index in
// that scene; a script without a scene cannot receive one at all.
//
// Every yes-or-no value goes to Lua as the integer 1 or 0. Methods, in
// registration order: the plan, durability and geometry family
// (ScriptEntityPlanMethods.h: hasComponent to moveBy), then the stat bonus family
//   getBoostedValue(stat, value)           ("int", "float") the boosted value
//   addBaseMultiplier(stat, factor), addMultiplier(stat, factor),
//   addMultiplyableBias(stat, bias), addAbsoluteBias(stat, bias)
//                                          ("int", "float") the new key
//   addKeyedBaseMultiplier(stat, key, factor), addKeyedMultiplier(...),
//   addKeyedMultiplyableBias(...), addKeyedAbsoluteBias(...)
//                                          ("int", "int", "float") the key
//   removeBonus(key)                       ("int") every bonus under the key
// each nil (removeBonus: nothing) without a StatsBonuses component;
// arguments are read from the last position down. Then the families of
// their own headers, in this order: shields and callbacks
// (ScriptEntityShields.h), turrets (ScriptEntityTurrets.h), crew and cargo (ScriptEntityCrew.h), the scripts
// methods resolveScriptPath to getScripts (ScriptEntityScripts.h), docking
// and hyperspace (ScriptEntityDocking.h), and last getValue and setValue
// (ScriptEntityScripts.h).
//
// Properties (ScriptEntityProperties.h lists them): nil when the component is
// absent, a write to an absent component does nothing; Position and
// EntityType are required ("Component <name> not found").
//
// Enum tables "EntityType" (metatable "Vantrel.ScriptEntityType"): None 0,
// Ship 1, Drone 2, Station 3, Turret 4, Asteroid 5, Wreckage 6, Anomaly 7,
// Loot 8, WormHole 9, Fighter 10, Unknown 100, Other 200; "StatsBonuses"
// (metatable "Vantrel.ScriptStatsBonuses"): the stat ids 0 to 22, RadarReach
// to Pilots. An unknown key raises "Enum value doesn't exist: <table>.<key>".
//
// Threads: the thread of the calling script, which is the scene's.
#pragma once

#include "Scripting/UserObject.h"

#include <glm/fwd.hpp>
#include <optional>
#include <string>
#include <vector>

class Entity;
class Scene;
class ScriptTypeInfo;

namespace cp
{
class Hangar;
} // namespace cp

class ScriptEntity : public UserObject
{
public:
    // Always throws std::runtime_error "invalid usage of entity": a handle
    // needs an index.
    ScriptEntity();
    // Unchecked.
    ScriptEntity(int index, Scene* scene);
    // The entity's index and scene; throws for an entity without a scene.
    explicit ScriptEntity(const Entity& entity);
    // The index in the scene of the script, which must be a game script with
    // a scene; throws std::runtime_error when the scene has no such entity.
    ScriptEntity(Script* script, int index);

    // Whether getEntity finds the entity.
    bool valid() const override;
    // Binds the handle to the scene of the game script; throws
    // std::runtime_error for a script without a scene.
    void setScript(Script* script) override;

    // The one place where the handle finds its entity; null when it is gone.
    virtual Entity* getEntity() const;
    virtual Scene* getScene() const { return scene; }

    // Members that native code uses and no Lua function reaches.
    void flyTo(const glm::vec3& point);
    // The new squad's index; none without a Hangar.
    std::optional<unsigned> addSquad(const std::string& name);
    void removeSquad(int index);
    void renameSquad(unsigned index, const std::string& name);
    // Ascending; empty without a Hangar.
    std::vector<unsigned> getSquads() const;
    cp::Hangar* getHangar() const;
    // Durability over maximum, 0 for a maximum of 0; none without a Shield.
    std::optional<double> getShieldDurabilityRatio() const;
    // 180 seconds, boosted by the shield recharge stat when the entity has
    // bonuses; none without a Shield.
    std::optional<double> getShieldRechargeTime() const;

    int index = 0;
    // Not owned.
    Scene* scene = nullptr;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptEntity>();

struct ScriptEntityType;
struct ScriptStatsBonuses;
template <> ScriptTypeInfo* scriptTypeInfo<ScriptEntityType>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptStatsBonuses>();
