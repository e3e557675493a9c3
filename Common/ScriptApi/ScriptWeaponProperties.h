// The properties of the Lua type Weapon (ScriptWeapon.h lists them): the
// weapon's fields, the components of its shot, the values derived from both,
// and the values of its projectile or beam.
//
// Each answers whether the key names a property of its kind. A read pushes
// one value: numbers and integers, 1 or 0 for flags, a new object for
// material, rarity, position, the two positions and the colours, nil for a
// value of the shot kind the weapon does not fire. A write reads position 3
// first and changes the weapon only after a successful read; a write to the
// other shot kind's value reads its argument and changes nothing.
// Threads: the thread of the calling script.
#pragma once

#include <cstdint>

class Weapon;
struct lua_State;

bool readWeaponProperty(lua_State* state, const Weapon& weapon, uint32_t key);
bool writeWeaponProperty(lua_State* state, Weapon& weapon, uint32_t key);
