// The script's handle on one component of an entity of its scene: the base of
// the Lua types Velocity and Engine. Like an Entity handle it keeps no
// component, only the entity index, the component type id and the scene, and
// looks both up again on every access, so it always sees the current state,
// fails while the entity or its component is missing and answers again once
// an entity with the index and the component is back.
//
// Lua names and the surface of each type are in ScriptVelocityComponent.h and
// ScriptEngineComponent.h; both are built as
//   Velocity(i), Velocity:new(i), Engine(i), Engine:new(i)
//                  ("int") the handle of entity i of the calling script's
//                  scene. Logged as "error constructing <type>: ..." and nil:
//                  no index ("invalid usage of entity, index required"), a
//                  script without a scene ("component can only be created in
//                  context of a scene"), a missing entity ("entity with index
//                  <i> doesn't exist"). Whether the entity has the component
//                  is first asked at the handle's first use.
// The enum table "ComponentType" (metatable "Vantrel.ScriptComponentType")
// names the component type ids, ComponentType.Plan is 3; an unknown key
// raises "Enum value doesn't exist: ComponentType.<key>".
//
// Threads: the thread of the calling script, which is the scene's.
#pragma once

#include "Scripting/UserObject.h"

class Entity;
class Scene;
class ScriptTypeInfo;

class ScriptComponent : public UserObject
{
public:
    // The handle of the type's component of entity index in the scene of the
    // script, which must be a game script with a scene; throws
    // std::runtime_error when it is none or the scene has no such entity.
    ScriptComponent(Script* script, int index, int componentType);

    // Binds the handle to the scene of the game script; throws
    // std::runtime_error for a script without a scene.
    void setScript(Script* script) override;

    // The entity of the index in the bound scene; null when it is gone.
    virtual Entity* getEntity() const;
    virtual Scene* getScene() const { return scene; }

    int getIndex() const { return index; }
    int getComponentType() const { return componentType; }

protected:
    // Always throws std::runtime_error "invalid usage of entity": a handle
    // needs an index.
    ScriptComponent();

private:
    int index = 0;
    int componentType = 0;
    // Not owned.
    Scene* scene = nullptr;
};

struct ScriptComponentType;
template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptComponentType>();
