/*
 * Hands scripts the named colours and the seed of a sector. Both functions push new script objects
 * and return how many values they left on the stack, one per colour for the palette and one for
 * the seed.
 */
#include "ScriptPaletteFunctions.h"

#include "Game/ServerSettings.h"
#include "Generation/SectorSeed.h"
#include "Plans/NamedColors.h"
#include "ScriptApi/ScriptColor.h"
#include "ScriptApi/ScriptSeed.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ScriptAPIContents.h"
#include "Utilities/Coordinates.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <lua.hpp>

using namespace Scripting;

namespace
{

int colorPalette(lua_State* state)
{
    const std::map<Color, std::string>& named = gut::getNamedColors();
    // Lua promises a C function just 20 free slots, so room for the whole palette is asked for
    // first; the size test comes before it because the count is cast to int.
    if (named.size() > std::size_t(INT_MAX) || !lua_checkstack(state, int(named.size())))
        throwError(state, "too many colours to return");
    for (const auto& entry : named)
        push(state, entry.first);
    return int(named.size());
}

// Beyond the 32-bit range a coordinate takes the nearer end, which the
// sector clamp then brings into the galaxy like any far value.
int32_t narrowedCoordinate(lua_Integer value)
{
    // Clamping avoids wrap-around: with 64-bit integers 4294967301 would narrow to 5, a near
    // sector, but becomes 2147483647 here.
    return int32_t(std::clamp<lua_Integer>(value, INT32_MIN, INT32_MAX));
}

int sectorSeed(lua_State* state)
{
    checkArgumentCount(state, 2, "int");
    const lua_Integer y = lua_tointegerx(state, 2, nullptr);
    const lua_Integer x = lua_tointegerx(state, 1, nullptr);
    const Coordinates sector{narrowedCoordinate(x), narrowedCoordinate(y)};
    return push(state, makeSectorSeed(sector, serverSettings().galaxySeed));
}

const std::vector<luaL_Reg> paletteFunctions = {{"ColorPalette", colorPalette}, {"getSectorSeed", sectorSeed}};

ScriptAPIFunctionsRegistrar paletteFunctionsInScripts(ScriptAPILayer::Common, 5, paletteFunctions);

} // namespace

const std::vector<luaL_Reg>& paletteScriptFunctions()
{
    return paletteFunctions;
}
