// The script type "Seed" for the tests of this folder: the script bindings,
// which provide it in the game, lie above this layer. Installed in every
// script (the Default layer).
//
//   Seed   metatable Vantrel.TestSeed   Seed(); seed:toInt() the seed's 32-bit fold
#pragma once

#include "Scripting/ScriptTypeInfo.h"
#include "Scripting/UserObject.h"
#include "Utilities/Seed.h"

struct StandInSeed : UserObject, Seed
{
    StandInSeed() : Seed(uint64_t(0)) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<StandInSeed>();
