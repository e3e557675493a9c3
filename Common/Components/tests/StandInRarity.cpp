/*
 * Binds the test rarity to Lua as a userdata type whose one readable property is its number.
 * Static registrars hook the type, its "__index" handler and a pusher for plain rarities into the
 * script API before the tests run. The type information is defined above its registrars because
 * statics of one file are built from top to bottom.
 */
#include "StandInRarity.h"

#include "Components/RarityArgument.h"
#include "Scripting/NativePush.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Scripting/UserObjectStorage.h"
#include "Utilities/StringHash.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

const luaL_Reg standInRarityEnd = {nullptr, nullptr};

ScriptTypeInfo standInRarityInfo("Rarity", "Vantrel.TestRarity", sizeof(StandInRarity),
                                 {"", constructUserObject<StandInRarity>}, {"", collectUserObject<StandInRarity>});
UserObjectMaker<StandInRarity> standInRarityMaker;

// Property names arrive as hashes. Returning false pushes nothing and reports that the key is not
// known here.
bool readStandInRarity(lua_State* state, StandInRarity& rarity, uint32_t key)
{
    if (key != stringHashOf("value"))
        return false;
    lua_pushinteger(state, lua_Integer(rarity.value));
    return true;
}

const auto standInRarityIndex = indexProperty<StandInRarity, readStandInRarity>;

ScriptGetterRegistrar standInRarityGetter(standInRarityInfo, {"__index", standInRarityIndex}, standInRarityIndex);
ScriptMethodRegistrar standInRarityEndMark(standInRarityInfo, standInRarityEnd);

ScriptAPITypeRegistrar<StandInRarity> standInRarityInScripts(ScriptAPILayer::Default, 90);

// Wraps a copy of the plain Rarity in a new userdata.
const cp::RarityPusherRegistrar standInRarityPusher([](lua_State* state, const Rarity& rarity)
                                                    { return pushNew<StandInRarity>(state, rarity); });

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<StandInRarity>()
{
    return &standInRarityInfo;
}
