// The Lua type Engine: a handle on the cp::Engine of an entity of the
// script's scene (ScriptComponent.h tells how it is built and looked up).
// Every access checks the handle at position 1 first: an entity that is gone
// or has no Engine fails with "invalid userobject of type Engine at stack
// position 1".
//
// Lua name "Engine", metatable "Vantrel.ScriptEngineComponent". No methods.
// Properties:
//   maxVelocity, acceleration (read, write "double")  world units per second
//                       (squared); a write holds until the engine next
//                       recomputes its values from plan, crew and bonuses
//   boost (read 1 or 0; write a truth value)  turning it on is refused,
//                       leaving 0, while the entity's energy store holds less
//                       than a fifth of its capacity; a table or string
//                       fails with "invalid type '<type>' at stack position
//                       3, expected boolean"
//   brakeThrust (read: the z part of axisBrakeThrust), axisBrakeThrust (read
//                       dvec3), requiredEnergy (read, energy per second),
//   defaultPriority (read, 2), displayName (read, "Engine"),
//   displayIcon (read, "data/textures/icons/lucifer-cannon.png")
// Any other key: "property not found or not readable: Engine.<key>" (or
// "not writable").
//
// Threads: the thread of the calling script, which is the scene's.
#pragma once

#include "ScriptApi/ScriptComponent.h"

#include <cstdint>

struct lua_State;

namespace cp
{
class Engine;
} // namespace cp

class ScriptEngineComponent final : public ScriptComponent
{
public:
    // Always throws std::runtime_error "invalid usage of entity".
    ScriptEngineComponent() = default;
    ScriptEngineComponent(Script* script, int index);

    // Looks the entity and its Engine up again and keeps what it found for
    // getEngine; true when both are there.
    bool valid() const override;
    // What the last valid() found; null when it found nothing.
    cp::Engine* getEngine() const { return engine; }

private:
    // Not owned; only as current as the last valid().
    mutable cp::Engine* engine = nullptr;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptEngineComponent>();

// The Lua functions of the type; ScriptComponent.cpp registers them.
namespace engineHandle
{

bool readProperty(lua_State* state, ScriptEngineComponent& handle, uint32_t key);
bool writeProperty(lua_State* state, ScriptEngineComponent& handle, uint32_t key);

} // namespace engineHandle
