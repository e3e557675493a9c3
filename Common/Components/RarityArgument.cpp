/*
 * Keeps one pusher for the whole program and sends each rarity through it.
 */
#include "RarityArgument.h"

#include <lua.hpp>

namespace cp
{

namespace
{

RarityPusher& installedRarityPusher()
{
    // Being local to the function, it is usable even by a registrar running during static
    // initialization.
    static RarityPusher pusher = nullptr;
    return pusher;
}

} // namespace

void installRarityPusher(RarityPusher pusher)
{
    installedRarityPusher() = pusher;
}

int push(lua_State* state, const RarityArgument& argument)
{
    if (RarityPusher pusher = installedRarityPusher())
        return pusher(state, argument.rarity);
    lua_pushinteger(state, lua_Integer(argument.rarity.value));
    return 1;
}

} // namespace cp
