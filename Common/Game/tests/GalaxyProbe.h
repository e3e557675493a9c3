// A script type for the tests of this folder, so that a galaxy function can
// return a user object: the script bindings, which provide the game's own
// types, lie above this layer. Installed in every script (the Default layer).
//
//   GalaxyProbe   metatable Vantrel.GalaxyProbe   GalaxyProbe(), no methods
#pragma once

#include "Scripting/ScriptTypeInfo.h"
#include "Scripting/UserObject.h"

struct GalaxyProbe : UserObject
{
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<GalaxyProbe>();
