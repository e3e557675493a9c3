/*
 * Ties GalaxyProbe into Lua through static objects that hold its construct and collect functions
 * and an empty method list.
 */
#include "GalaxyProbe.h"

#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectMaker.h"
#include "Scripting/UserObjectStorage.h"

#include <lua.hpp>

using namespace Scripting;

namespace
{

const luaL_Reg probeEndMark = {nullptr, nullptr};

ScriptTypeInfo probeInfo("GalaxyProbe", "Vantrel.GalaxyProbe", sizeof(GalaxyProbe),
                         {"", constructUserObject<GalaxyProbe>}, {"", collectUserObject<GalaxyProbe>});
UserObjectMaker<GalaxyProbe> probeMaker;

// Statics of one file are built in the order written, so probeInfo is ready when it is passed
// here.
ScriptMethodRegistrar probeEnd(probeInfo, probeEndMark);

ScriptAPITypeRegistrar<GalaxyProbe> probeInScripts(ScriptAPILayer::Default, 90);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<GalaxyProbe>()
{
    return &probeInfo;
}
