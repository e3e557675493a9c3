// The Lua base type of everything that carries a weapon list: its methods and
// properties work on the cp::Weapons component that the derived class hands
// out (a turret template's own component, say). Scripts never see the type
// itself: it has no constructor, no maker and no global; the derived types
// name it as their base, take its methods into their metatables and call its
// "__index" and "__newindex" as their getter and setter hooks for keys they
// do not know, so its property errors name the derived type.
//
// Lua name "IArmedObject", metatable "Vantrel.ScriptArmedObject". Methods:
//   o:getDescriptions()   one text per description, in order; none without
//   o:addDescription(text)   ("string") appends the text
//   o:clearDescriptions()
//   o:getWeapons()        a new Weapon per weapon, in order; none without
//   o:addWeapon(weapon)   appends a copy of a Weapon; nothing at position 2,
//                         nil, a boolean, a number, a text or an object of
//                         another class does nothing; a table, function,
//                         thread or light userdata fails with "invalid type
//                         '<type>' at stack position 2"
//   o:clearWeapons()
// Properties of the component; numbers are single precision, flags 1 or 0:
//   heatPerShot, maxHeat, coolingRate (read, write "float")
//   coolingType (read, write "int")   0 heat; any other value counts as
//                                     energy in the values below
//   simultaneousShooting (read, write truth value)
//   firing (read, write truth value)  through cp::Weapons::setFiring, which
//                                     tells the fire receivers of a change
//   flavorText (read, write "string")
//   heat, overheated (read)
// Values over the weapons (read), taken from the component at each read:
//   numWeapons, numWeaponsWithAppearance (appearance not -1)
//   of the first weapon (0, 0, "" without weapons): damage,
//     hullDamageMultiplicator, shieldDamageMultiplicator, shieldPenetration,
//     continuous, weaponShots, weaponIcon, weaponName, weaponPrefix
//   sums over the weapons: dps, totalFireRate (1 / fire delay),
//     shotsPerSecond, selfForce, otherForce, hullRepairPerSecond,
//     shieldRepairPerSecond
//   fireRate       1 / the first weapon's fire delay with simultaneous
//                  shooting (0 without weapons), else totalFireRate
//   reach          the largest; material, rarity: a new Material / Rarity of
//                  the highest, starting from material 0 and rarity -1
//   armed, unarmed, seeker   1 when any weapon is so (seeker: a projectile
//                  with a target)
//   miningEfficiency   weighted by each weapon's shots per second
//   shotSpeed      the mean projectile velocity; +infinity when a weapon
//                  fires beams, 0 without weapons
//   timeUntilOverheated, coolingTime   cooling type 0: max heat over the net
//                  heat rise (+infinity when it does not rise) and max heat /
//                  cooling rate; other types +infinity and 0
//   energyPerSecond, energyIncreasePerSecond   cooling type 0: 0; others
//                  totalFireRate x heatPerShot, minus coolingRate for the rise
//   scaledHeatLoad (heatPerShot + heat) x 1000000
//
// Threads: the thread of the calling script.
#pragma once

#include "Scripting/UserObject.h"

class ScriptTypeInfo;

namespace cp
{
class Weapons;
} // namespace cp

class ScriptArmedObject : public UserObject
{
public:
    // The component that every method and property reads ...
    virtual const cp::Weapons& getWeapons() const = 0;
    // ... and changes.
    virtual cp::Weapons& getWeapons() = 0;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptArmedObject>();
