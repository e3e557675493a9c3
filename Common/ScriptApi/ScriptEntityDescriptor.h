// Entity recipes in scripts: the Lua type EntityDescriptor. An object owns a
// detached Entity (index 0, no scene) whose components make up the recipe;
// that entity never enters a scene, so its components are never started. A
// copy (another Lua value, another script) clones every component: two
// values never share one. The type's base is Entity, so every Entity method
// and property works on the recipe's own components, and an unknown key
// fails as for an Entity: "property not found or not readable: Entity.<key>".
//
// Lua name "EntityDescriptor", metatable "Vantrel.ScriptEntityDescriptor".
//   EntityDescriptor(), EntityDescriptor:new()   arguments ignored; a Position,
//                       then an EntityType of type 0. In a script without a
//                       scene: logged as "error constructing EntityDescriptor:
//                       entity can only be created in context of a scene ..."
//                       and nil
//   addComponent(type)  ("int") the component with all it requires, each
//                       required type in ascending id, depth first; a type
//                       already held adds nothing, not even what it requires
//   addComponents(type, ...)   every argument read as "int" first, then each
//                       added as addComponent adds it
//   A type id of which no component can be made (an unused number, a
//   component that this program does not have) raises "no component of type
//   <id> can be created" and adds nothing for it; earlier ids of the same
//   addComponents call stay.
// Globals: StationDescriptor(), ShipDescriptor(), TurretDescriptor(): the
// craft's full set with the client's scripts and components; in a script
// without a scene they raise "entity can only be created in context of a
// scene".
//
// Threads: the thread of the calling script.
#pragma once

#include "ScriptApi/ScriptEntity.h"

#include <memory>

class ScriptEntityDescriptor final : public ScriptEntity
{
public:
    // An empty detached entity.
    ScriptEntityDescriptor();
    // Clones the other's entity with all its components.
    ScriptEntityDescriptor(const ScriptEntityDescriptor& other);
    ScriptEntityDescriptor& operator=(const ScriptEntityDescriptor&) = delete;
    // Deletes the entity and its components.
    ~ScriptEntityDescriptor() override;

    // The owned entity; never null.
    Entity* getEntity() const override { return entity.get(); }

private:
    std::unique_ptr<Entity> entity;
};

template <> ScriptTypeInfo* scriptTypeInfo<ScriptEntityDescriptor>();
