// The Lua type Velocity: a handle on the cp::Velocity of an entity of the
// script's scene (ScriptComponent.h tells how it is built and looked up).
// Every access checks the handle at position 1 first: an entity that is gone
// or has no Velocity fails with "invalid userobject of type Velocity at stack
// position 1".
//
// Lua name "Velocity", metatable "Vantrel.ScriptVelocityComponent".
// Methods, in registration order:
//   addVelocity(vec3 change)                   adds to the linear velocity
//   addRotation(vec3 axis, float amount)       adds axis x amount to the
//                                              angular velocity
//   setAngularVelocity(vec3 axis, float speed) a zero axis becomes (0, 0, 1)
// the last two read the number before the axis.
// Properties:
//   velocity (read, write dvec3), velocityf (read, write vec3)  world units
//                       per second; both name the one linear velocity
//   speed, speedSquared (read)
//   rotationAxis (read vec3), angularSpeed (read, radians per second)
//   angularVelocity (read vec3: the axis turned by the entity's orientation,
//                       times the speed; fails with "Component Position not
//                       found" on an entity without a position)
// Any other key: "property not found or not readable: Velocity.<key>" (or
// "not writable").
//
// Threads: the thread of the calling script, which is the scene's.
#pragma once

#include "ScriptApi/ScriptComponent.h"

#include <cstdint>

struct lua_State;

namespace cp
{
class Velocity;
} // namespace cp

class ScriptVelocityComponent final : public ScriptComponent
{
public:
    // Always throws std::runtime_error "invalid usage of entity".
    ScriptVelocityComponent() = default;
    ScriptVelocityComponent(Script* script, int index);

    // Looks the entity and its Velocity up again and keeps what it found for
    // getVelocity; true when both are there.
    bool valid() const override;
    // What the last valid() found; null when it found nothing.
    cp::Velocity* getVelocity() const { return velocity; }

private:
    // Not owned; only as current as the last valid().
    mutable cp::Velocity* velocity = nullptr;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptVelocityComponent>();

// The Lua functions of the type; ScriptComponent.cpp registers them in order.
namespace velocityHandle
{

int addVelocity(lua_State* state);
int addRotation(lua_State* state);
int setAngularVelocity(lua_State* state);
bool readProperty(lua_State* state, ScriptVelocityComponent& handle, uint32_t key);
bool writeProperty(lua_State* state, ScriptVelocityComponent& handle, uint32_t key);

} // namespace velocityHandle
