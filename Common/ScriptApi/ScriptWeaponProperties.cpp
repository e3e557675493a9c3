/*
 * Finds the weapon value that a hashed property name stands for and reads it onto the Lua stack or
 * writes it from position 3. Tables pair names with members, and small functions search them one
 * after another: false means the key belongs to someone else and the search goes on, true means
 * the key has been dealt with. A plain value therefore needs just a table row, while values that
 * need arithmetic or their own object type are cases of a switch. The two functions at the end
 * chain the groups together.
 */
#include "ScriptWeaponProperties.h"

#include "Game/Weapon.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "ScriptApi/ScriptColor.h"
#include "ScriptApi/ScriptMaterial.h"
#include "ScriptApi/ScriptMatrix.h"
#include "ScriptApi/ScriptMemberProperties.h"
#include "ScriptApi/ScriptRarity.h"
#include "ScriptApi/ScriptVector.h"

#include <lua.hpp>

using namespace Scripting;

namespace weaponProperties
{

// The text is the name scripts use and the member pointer is the C++ side. Members can be renamed
// freely, but a changed text breaks scripts.
constexpr MemberProperty<Weapon, float> floatFields[] = {
    {"fireDelay", &Weapon::fireDelay},
    {"reach", &Weapon::reach},
    {"recoil", &Weapon::recoil},
    {"shieldPenetration", &Weapon::shieldPenetration},
};
// Rows of one table share one value type, which is why integers, flags and texts have tables of
// their own. Names may differ from the members: shotsPerSalvo is stored in shots.
constexpr MemberProperty<Weapon, int32_t> integerFields[] = {
    {"shotsPerSalvo", &Weapon::shots},
    {"appearance", &Weapon::appearance},
    {"visualSeed", &Weapon::visualSeed},
};
constexpr MemberProperty<Weapon, bool> flagFields[] = {
    {"continuous", &Weapon::continuous},
    {"seeker", &Weapon::seeker},
};
constexpr MemberProperty<Weapon, std::string> textFields[] = {
    {"icon", &Weapon::icon},
    {"name", &Weapon::name},
    {"prefix", &Weapon::prefix},
    {"sound", &Weapon::sound},
};

// The shot components a script sees; material, shield penetration and
// explosion are set by the game alone.
struct ShotComponentKey
{
    // Keeps the hash alone, worked out at compile time for the constexpr table below, so a lookup
    // compares integers and not text.
    constexpr ShotComponentKey(std::string_view name, ShotComponentType type) : key(stringHashOf(name)), type(type) {}

    uint32_t key;
    ShotComponentType type;
};

// Script names and enum names differ in places: damageToStoneMultiplicator stands for
// StoneDamageMultiplier. Whether a row holds an integer or a float is not stated here but decided
// by isIntegerShotComponent.
constexpr ShotComponentKey shotComponents[] = {
    {"damage", ShotComponentType::Damage},
    {"damageType", ShotComponentType::DamageType},
    {"blockPenetration", ShotComponentType::BlockPenetration},
    {"shieldDamageMultiplicator", ShotComponentType::ShieldDamageMultiplier},
    {"hullDamageMultiplicator", ShotComponentType::HullDamageMultiplier},
    {"damageToStoneMultiplicator", ShotComponentType::StoneDamageMultiplier},
    {"hullRepair", ShotComponentType::HullRepair},
    {"shieldRepair", ShotComponentType::ShieldRepair},
    {"miningEfficiency", ShotComponentType::MiningEfficiency},
    {"otherForce", ShotComponentType::OtherForce},
    {"selfForce", ShotComponentType::SelfForce},
    {"impactSound", ShotComponentType::ImpactSound},
    {"impactParticles", ShotComponentType::ImpactParticles},
};

// These rows name member functions, so the values are computed by Weapon at each read and have no
// counterpart among the writes.
constexpr GetterProperty<Weapon, float> derivedNumbers[] = {{"dps", &Weapon::dps}};
constexpr GetterProperty<Weapon, bool> derivedFlags[] = {
    {"armed", &Weapon::isArmed},
    {"unarmed", &Weapon::isUnarmed},
};

// A further projectile table must also be added to isProjectileKey, readProjectileValue and
// writeProjectileValue; if isProjectileKey lacks it, its names are refused on reading.
constexpr MemberProperty<Projectile, float> projectileNumbers[] = {
    {"projectileMaxTime", &Projectile::maxTime},
    {"projectileVelocity", &Projectile::velocity},
    {"projectileSize", &Projectile::size},
};
constexpr MemberProperty<Projectile, int32_t> projectileIntegers[] = {{"projectileShape", &Projectile::shape}};
constexpr MemberProperty<Projectile, Color> projectileColors[] = {{"projectileColor", &Projectile::color}};

constexpr MemberProperty<Beam, float> beamNumbers[] = {
    {"beamLength", &Beam::length},
    {"beamSize", &Beam::size},
    {"beamWidth", &Beam::width},
    {"beamAuraWidth", &Beam::auraWidth},
    {"beamAnimationSpeed", &Beam::animationSpeed},
    {"beamAnimationAcceleration", &Beam::animationAcceleration},
};
constexpr MemberProperty<Beam, int32_t> beamIntegers[] = {{"beamShape", &Beam::shape}};
constexpr MemberProperty<Beam, Color> beamColors[] = {
    {"beamOuterColor", &Beam::outerColor},
    {"beamInnerColor", &Beam::innerColor},
};

// Only for components stored as floats, since it takes the number member whatever the type is.
float shotNumber(const Weapon& weapon, ShotComponentType type)
{
    return weapon.shot.getShot().getComponent(type).number;
}

// Objects pushed here are copies. Changing a component of the vector got from localPosition leaves
// the weapon as it was; the script has to assign the whole vector back.
bool readObjectField(lua_State* state, const Weapon& weapon, uint32_t key)
{
    switch (key)
    {
    case stringHashOf("material"):
        push(state, weapon.material);
        return true;
    case stringHashOf("rarity"):
        push(state, weapon.rarity);
        return true;
    case stringHashOf("position"):
        push(state, weapon.transform);
        return true;
    case stringHashOf("localPosition"):
        push(state, weapon.localPosition);
        return true;
    case stringHashOf("shotPosition"):
        push(state, weapon.shotPosition);
        return true;
    case stringHashOf("fireRate"):
        // The weapon stores the delay and not the rate: a fireDelay of 0.25 reads as a fireRate of
        // 4.
        pushPropertyValue(state, 1.0f / weapon.fireDelay);
        return true;
    default:
        return false;
    }
}

bool readField(lua_State* state, const Weapon& weapon, uint32_t key)
{
    // The chain stops at the first function that knows the key, and those that refuse it push
    // nothing, so one value at most ends up on the stack.
    return readMemberProperty(state, weapon, floatFields, key) ||
           readMemberProperty(state, weapon, integerFields, key) ||
           readMemberProperty(state, weapon, flagFields, key) || readMemberProperty(state, weapon, textFields, key) ||
           readObjectField(state, weapon, key);
}

bool readShotComponent(lua_State* state, const Weapon& weapon, uint32_t key)
{
    const ShotComponentKey* row = findProperty(shotComponents, key);
    if (row == nullptr)
        return false;
    const ShotComponentValue value = weapon.shot.getShot().getComponent(row->type);
    // The type decides which member carries the value. writeShotComponent uses the same test, so a
    // value is read from the member it was written to.
    if (isIntegerShotComponent(int(row->type)))
        pushPropertyValue(state, value.integer);
    else
        pushPropertyValue(state, value.number);
    return true;
}

bool readDerivedNumber(lua_State* state, const Weapon& weapon, uint32_t key)
{
    const float damage = shotNumber(weapon, ShotComponentType::Damage);
    switch (key)
    {
    case stringHashOf("shieldDamage"):
        // A damage of 20 with a shieldDamageMultiplicator of 1.5 reads as 30.
        pushPropertyValue(state, damage * shotNumber(weapon, ShotComponentType::ShieldDamageMultiplier));
        return true;
    case stringHashOf("hullDamage"):
        pushPropertyValue(state, damage * shotNumber(weapon, ShotComponentType::HullDamageMultiplier));
        return true;
    case stringHashOf("shotsPerSecond"):
        // Three shots per salvo with a fireDelay of 0.5 read as 6 shots per second.
        pushPropertyValue(state, float(weapon.shots) / weapon.fireDelay);
        return true;
    default:
        return false;
    }
}

bool readDerived(lua_State* state, const Weapon& weapon, uint32_t key)
{
    return readDerivedNumber(state, weapon, key) || readGetterProperty(state, weapon, derivedNumbers, key) ||
           readGetterProperty(state, weapon, derivedFlags, key);
}

// Looks at the key alone and not at the weapon, so that a projectile name can be told from an
// unknown one even when the weapon fires a beam.
bool isProjectileKey(uint32_t key)
{
    return namesProperty(projectileNumbers, key) || namesProperty(projectileIntegers, key) ||
           namesProperty(projectileColors, key);
}

bool isBeamKey(uint32_t key)
{
    return namesProperty(beamNumbers, key) || namesProperty(beamIntegers, key) || namesProperty(beamColors, key);
}

// Pushes the colour of the row that names the key; answers whether one did.
template <typename ShotKind, std::size_t count>
bool readShotColor(lua_State* state, const ShotKind& shot, const MemberProperty<ShotKind, Color> (&rows)[count],
                   uint32_t key)
{
    const auto* row = findProperty(rows, key);
    if (row == nullptr)
        return false;
    // The member pointer from the row picks the colour out of the given shot, so one template
    // serves both projectiles and beams.
    push(state, shot.*(row->member));
    return true;
}

// Copies the Color object at position 3 into the row's member; a shot of the
// other kind (null) takes nothing, but the argument is checked all the same.
template <typename ShotKind, std::size_t count>
bool writeShotColor(lua_State* state, ShotKind* shot, const MemberProperty<ShotKind, Color> (&rows)[count],
                    uint32_t key)
{
    const auto* row = findProperty(rows, key);
    if (row == nullptr)
        return false;
    const Color color = *checkUserObject<ScriptColor>(state, 3);
    if (shot != nullptr)
        shot->*(row->member) = color;
    return true;
}

bool readProjectileValue(lua_State* state, const Weapon& weapon, uint32_t key)
{
    // The key is tested before the projectile. The other way round, a beam weapon would answer nil
    // for every key that gets this far, and readBeamValue would never be asked.
    if (!isProjectileKey(key))
        return false;
    const Projectile* projectile = weapon.shot.getProjectile();
    if (projectile == nullptr)
    {
        // The name is valid but has no value on a beam weapon; true keeps the nil from being taken
        // for an unknown property.
        lua_pushnil(state);
        return true;
    }
    return readMemberProperty(state, *projectile, projectileNumbers, key) ||
           readMemberProperty(state, *projectile, projectileIntegers, key) ||
           readShotColor(state, *projectile, projectileColors, key);
}

bool readBeamValue(lua_State* state, const Weapon& weapon, uint32_t key)
{
    // This is the last group of the read chain, so a false from here means that the weapon has no
    // such property.
    if (!isBeamKey(key))
        return false;
    const Beam* beam = weapon.shot.getBeam();
    if (beam == nullptr)
    {
        lua_pushnil(state);
        return true;
    }
    return readMemberProperty(state, *beam, beamNumbers, key) || readMemberProperty(state, *beam, beamIntegers, key) ||
           readShotColor(state, *beam, beamColors, key);
}

bool writeObjectField(lua_State* state, Weapon& weapon, uint32_t key)
{
    // There is no case for position: scripts can read the transform but not set it.
    switch (key)
    {
    case stringHashOf("material"):
        weapon.material = *checkUserObject<ScriptMaterial>(state, 3);
        return true;
    case stringHashOf("rarity"):
        weapon.rarity = *checkUserObject<ScriptRarity>(state, 3);
        return true;
    case stringHashOf("localPosition"):
        weapon.localPosition = *checkUserObject<vec3>(state, 3);
        return true;
    case stringHashOf("shotPosition"):
        weapon.shotPosition = *checkUserObject<vec3>(state, 3);
        return true;
    case stringHashOf("fireRate"):
        // The inverse of the read: writing 4 stores a fireDelay of 0.25, which also changes the
        // values derived from it, such as shotsPerSecond.
        weapon.fireDelay = 1.0f / getFloat(state, 3);
        return true;
    default:
        return false;
    }
}

bool writeField(lua_State* state, Weapon& weapon, uint32_t key)
{
    return writeMemberProperty(state, weapon, floatFields, key) ||
           writeMemberProperty(state, weapon, integerFields, key) ||
           writeMemberProperty(state, weapon, flagFields, key) || writeMemberProperty(state, weapon, textFields, key) ||
           writeObjectField(state, weapon, key);
}

// The value is read before the component is added, so a failed read adds none.
bool writeShotComponent(lua_State* state, Weapon& weapon, uint32_t key)
{
    const ShotComponentKey* row = findProperty(shotComponents, key);
    if (row == nullptr)
        return false;
    Shot& shot = weapon.shot.getShot();
    // Must be the same test as in readShotComponent, or a written value would land in a member
    // that the read does not look at.
    if (isIntegerShotComponent(int(row->type)))
    {
        const int32_t value = getInt(state, 3);
        shot.component(row->type).integer = value;
    }
    else
    {
        const float value = getFloat(state, 3);
        shot.component(row->type).number = value;
    }
    return true;
}

bool writeProjectileValue(lua_State* state, Weapon& weapon, uint32_t key)
{
    // Null on a beam weapon. The pointer is not const, so the writes below change the weapon's own
    // projectile.
    Projectile* projectile = weapon.shot.getProjectile();
    // Colours go first because writeShotColor copes with a null shot itself, while the tables of
    // numbers need an object to write to.
    if (writeShotColor(state, projectile, projectileColors, key))
        return true;
    // A beam weapon still has to recognize projectile names. Without this branch, a write to
    // projectileSize would count as an unknown property and not as one without effect.
    if (projectile == nullptr)
        return ignoreMemberProperty(state, projectileNumbers, key) ||
               ignoreMemberProperty(state, projectileIntegers, key);
    return writeMemberProperty(state, *projectile, projectileNumbers, key) ||
           writeMemberProperty(state, *projectile, projectileIntegers, key);
}

bool writeBeamValue(lua_State* state, Weapon& weapon, uint32_t key)
{
    // Works as writeProjectileValue does, with null standing for a projectile weapon.
    Beam* beam = weapon.shot.getBeam();
    if (writeShotColor(state, beam, beamColors, key))
        return true;
    if (beam == nullptr)
        return ignoreMemberProperty(state, beamNumbers, key) || ignoreMemberProperty(state, beamIntegers, key);
    return writeMemberProperty(state, *beam, beamNumbers, key) || writeMemberProperty(state, *beam, beamIntegers, key);
}

} // namespace weaponProperties

bool readWeaponProperty(lua_State* state, const Weapon& weapon, uint32_t key)
{
    using namespace weaponProperties;
    // No name stands in two groups, so their order does not affect the result. A new name must not
    // repeat one from an earlier group, which would answer in its place.
    return readField(state, weapon, key) || readShotComponent(state, weapon, key) || readDerived(state, weapon, key) ||
           readProjectileValue(state, weapon, key) || readBeamValue(state, weapon, key);
}

bool writeWeaponProperty(lua_State* state, Weapon& weapon, uint32_t key)
{
    using namespace weaponProperties;
    // The derived values have no group here, so a write to hullDamage is refused with false; a
    // script changes damage or hullDamageMultiplicator instead.
    return writeField(state, weapon, key) || writeShotComponent(state, weapon, key) ||
           writeProjectileValue(state, weapon, key) || writeBeamValue(state, weapon, key);
}
