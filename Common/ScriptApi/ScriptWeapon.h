// Weapons in scripts: the Lua type Weapon, whose objects each own a copy of a
// Weapon that belongs to no weapon component, and the enum table WeaponType.
//
// Lua name "Weapon", metatable "Vantrel.ScriptWeapon"; game scripts have it.
//   Weapon(), Weapon:new()   the default weapon (material 0, rarity 0, fire
//                            delay 0, one shot per salvo, a default projectile
//                            without shot components); arguments are ignored
//   w:propertiesEqual(other) (Weapon) 1 when both look the same to a player
//                            (Weapon::propertiesEqual), else 0
//   w:setProjectile()        a beam weapon gets a new default projectile
//   w:setBeam()              a projectile weapon gets a new default beam
//                            (every value 0, both colours opaque black)
//   Either switch drops the shot components; a shot of the asked kind stays.
// Properties; numbers are single precision, flags read as 1 or 0:
//   material, rarity (read, write)       a new Material / Rarity at each read;
//                                        a write copies the given object
//   position (read)                      a new Matrix of the weapon's transform
//   localPosition, shotPosition (read, write vec3)
//   fireDelay, reach, recoil, shieldPenetration (read, write "float")
//   fireRate (read, write "float")       1 / fireDelay; a write sets fireDelay
//                                        to 1 / value
//   shotsPerSalvo, appearance, visualSeed (read, write "int")
//   continuous, seeker (read, write truth value)
//   icon, name, prefix, sound (read, write "string")
//   shot components (read, write): damage, damageType, blockPenetration,
//     shieldDamageMultiplicator, hullDamageMultiplicator,
//     damageToStoneMultiplicator, hullRepair, shieldRepair, miningEfficiency,
//     otherForce, selfForce, impactSound, impactParticles; a read of an absent
//     component gives its default, a write adds it; damageType,
//     blockPenetration, impactSound and impactParticles are integers
//   shieldDamage, hullDamage (read)      damage x the multiplicator
//   dps, shotsPerSecond (read)           per fire delay; armed, unarmed (read)
//   projectileMaxTime, projectileVelocity, projectileShape, projectileSize,
//     projectileColor (read, write)      nil on a beam weapon
//   beamLength, beamShape, beamSize, beamWidth, beamAuraWidth,
//     beamAnimationSpeed, beamAnimationAcceleration, beamOuterColor,
//     beamInnerColor (read, write)       nil on a projectile weapon
//   A write to the other shot kind's value checks its argument and changes
//   nothing. A text write of anything but a string or number fails and keeps
//   the text; a number that Lua cannot convert writes 0.
//
// Enum table "WeaponType", metatable "Vantrel.ScriptWeaponType":
//   ChainGun 0, Laser 1, MiningLaser 2, PlasmaGun 3, RocketLauncher 4,
//   Cannon 5, RailGun 6, RepairBeam 7, Bolter 8, LightningGun 9, ForceGun 10.
//
// Stored form: the weapon's stream form (Weapon.h).
// Threads: a plain value; the bindings run on the thread of their script.
#pragma once

#include "Game/Weapon.h"
#include "Persistence/Serializable.h"
#include "Scripting/UserObject.h"

class ScriptTypeInfo;
struct lua_State;

class ScriptWeapon : public UserObject, public Weapon, public Serializable
{
public:
    ScriptWeapon() = default;
    // A copy that no weapon component owns.
    explicit ScriptWeapon(const Weapon& weapon);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

// The enum table WeaponType, which has no objects.
struct ScriptWeaponType;

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptWeapon>();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptWeaponType>();

namespace Scripting
{

// A new Weapon object holding a copy of the weapon; returns 1.
int push(lua_State* state, const Weapon& weapon);

} // namespace Scripting
