// A rarity handed to a script call as its Lua "Rarity" object. Script's typed
// calls push an argument of this type through the installed pusher. That
// object's binding belongs to the script API, a layer above the components,
// which installs its pusher when the program starts (a static registrar);
// tests install a stand-in. Without a pusher a rarity reaches Lua as its
// number.
//
// Threads: installed before use and only read afterwards; no lock.
#pragma once

#include "Scripting/UserObject.h"
#include "Utilities/Rarity.h"

struct lua_State;

namespace cp
{

// Pushes one value and returns 1.
using RarityPusher = int (*)(lua_State* state, const Rarity& rarity);

// Replaces the pusher; null removes it.
void installRarityPusher(RarityPusher pusher);

// A user object only so that the typed calls hand it to the push below.
class RarityArgument final : public UserObject
{
public:
    explicit RarityArgument(Rarity rarity) : rarity(rarity) {}

    Rarity rarity;
};

// The rarity through the installed pusher, else its number; returns 1.
int push(lua_State* state, const RarityArgument& argument);

// Installs a pusher when it is constructed: one static object in the binding.
class RarityPusherRegistrar
{
public:
    explicit RarityPusherRegistrar(RarityPusher pusher) { installRarityPusher(pusher); }
};

} // namespace cp
