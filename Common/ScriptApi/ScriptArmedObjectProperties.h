// The properties of the Lua type IArmedObject (ScriptArmedObject.h lists
// them): the fields of a cp::Weapons component and the values computed over
// its weapons, each read from the component at the moment of the read.
//
// Each answers whether the key names a property of its kind. A read pushes
// one value (a new Material or Rarity object for material and rarity); a write
// reads position 3 and then changes the component, firing through
// cp::Weapons::setFiring. Threads: the thread of the calling script.
#pragma once

#include <cstdint>

struct lua_State;

namespace cp
{
class Weapons;
} // namespace cp

bool readArmedObjectProperty(lua_State* state, const cp::Weapons& weapons, uint32_t key);
bool writeArmedObjectProperty(lua_State* state, cp::Weapons& weapons, uint32_t key);
