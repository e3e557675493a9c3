// The script type "Rarity" for the tests of this folder: its binding, which
// provides it in the game, lies above this layer. Installed in every script
// (the Default layer), and the components hand rarities to scripts as it.
//
//   Rarity   metatable Vantrel.TestRarity   r.value (read) the rarity's number
#pragma once

#include "Scripting/UserObject.h"
#include "Utilities/Rarity.h"

class ScriptTypeInfo;

struct StandInRarity : UserObject, Rarity
{
    StandInRarity() = default;
    explicit StandInRarity(const Rarity& rarity) : Rarity(rarity) {}
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<StandInRarity>();
