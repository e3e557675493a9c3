/*
 * Makes a seed type available to scripts through objects that register at static initialization;
 * the scriptTypeInfo specialization hands the same seedInfo to code that looks the type up by its
 * C++ class.
 */
#include "StandInSeed.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Scripting/UserObjectStorage.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

const luaL_Reg endMark = {nullptr, nullptr};

// Stays above the registrars: objects in one file are constructed top to bottom, and they take
// seedInfo.
ScriptTypeInfo seedInfo("Seed", "Vantrel.TestSeed", sizeof(StandInSeed), {"", constructUserObject<StandInSeed>},
                        {"", collectUserObject<StandInSeed>});
UserObjectMaker<StandInSeed> seedMaker;

int seedToInt(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(checkUserObject<StandInSeed>(state, 1)->toInt()));
    return 1;
}

ScriptMethodRegistrar seedToIntMethod(seedInfo, {"toInt", seedToInt});
// The null entry goes last, after the methods.
ScriptMethodRegistrar seedEnd(seedInfo, endMark);

ScriptAPITypeRegistrar<StandInSeed> seedInScripts(ScriptAPILayer::Default, 90);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<StandInSeed>()
{
    return &seedInfo;
}
