/*
 * Finds a property of a weapon component by the hash of its name and pushes or changes its value.
 * Most properties are rows in tables that pair a script name with a member pointer or a getter; a
 * switch handles those that need a calculation or a new object. Reads try the plain fields first
 * and then the computed values, while writes try only the writable tables and the firing flag.
 * Each step returns true once it has handled the key, which ends the search, and false passes the
 * key on.
 */
#include "ScriptArmedObjectProperties.h"

#include "Components/Weapons.h"
#include "Game/Weapon.h"
#include "ScriptApi/ScriptMaterial.h"
#include "ScriptApi/ScriptMemberProperties.h"
#include "ScriptApi/ScriptRarity.h"

#include <lua.hpp>

using namespace Scripting;

namespace armedObjectProperties
{

using cp::Weapons;

// The writable tables serve both directions: a row added here becomes readable and assignable at
// once, with no check of the value's range in this file.
constexpr MemberProperty<Weapons, float> writableNumbers[] = {
    {"heatPerShot", &Weapons::heatPerShot},
    {"maxHeat", &Weapons::maxHeat},
    {"coolingRate", &Weapons::coolingRate},
};
constexpr MemberProperty<Weapons, int32_t> writableIntegers[] = {{"coolingType", &Weapons::coolingType}};
constexpr MemberProperty<Weapons, bool> writableFlags[] = {{"simultaneousShooting", &Weapons::simultaneousShooting}};
constexpr MemberProperty<Weapons, std::string> writableTexts[] = {{"flavorText", &Weapons::flavorText}};
// Kept apart from writableNumbers because only readField goes through this table; an assignment to
// heat therefore finds no match.
constexpr MemberProperty<Weapons, float> readOnlyNumbers[] = {{"heat", &Weapons::heat}};

// The script names are fixed by the scripts that use them and do not always match the getter:
// shotSpeed calls getProjectileSpeed, and scaledHeatLoad calls getEnergyPerShot.
constexpr GetterProperty<Weapons, float> computedNumbers[] = {
    {"damage", &Weapons::getDamage},
    {"hullDamageMultiplicator", &Weapons::getHullDamageMultiplier},
    {"shieldDamageMultiplicator", &Weapons::getShieldDamageMultiplier},
    {"shieldPenetration", &Weapons::getShieldPenetration},
    {"dps", &Weapons::getDps},
    {"totalFireRate", &Weapons::getTotalFireRate},
    {"fireRate", &Weapons::getFireRate},
    {"shotsPerSecond", &Weapons::getShotsPerSecond},
    {"reach", &Weapons::getReach},
    {"selfForce", &Weapons::getSelfForce},
    {"otherForce", &Weapons::getOtherForce},
    {"hullRepairPerSecond", &Weapons::getHullRepairPerSecond},
    {"shieldRepairPerSecond", &Weapons::getShieldRepairPerSecond},
    {"miningEfficiency", &Weapons::getMiningEfficiency},
    {"shotSpeed", &Weapons::getProjectileSpeed},
    {"timeUntilOverheated", &Weapons::getTimeUntilOverheated},
    {"coolingTime", &Weapons::getCoolingTime},
    {"scaledHeatLoad", &Weapons::getEnergyPerShot},
};
constexpr GetterProperty<Weapons, int32_t> computedIntegers[] = {
    {"numWeaponsWithAppearance", &Weapons::getNumVisibleWeapons},
    {"weaponShots", &Weapons::getShotsPerSalvo},
};
// The firing flag is here and not in writableFlags because its write has to go through setFiring
// instead of storing to a field.
constexpr GetterProperty<Weapons, bool> computedFlags[] = {
    {"firing", &Weapons::isFiring}, {"overheated", &Weapons::isOverheated}, {"continuous", &Weapons::isContinuous},
    {"armed", &Weapons::isArmed},   {"unarmed", &Weapons::isUnarmed},       {"seeker", &Weapons::hasTargetingShots},
};
constexpr GetterProperty<Weapons, std::string> computedTexts[] = {
    {"weaponIcon", &Weapons::getWeaponIcon},
    {"weaponName", &Weapons::getFirstWeaponName},
    {"weaponPrefix", &Weapons::getWeaponPrefix},
};

// Every cooling type but heat pays with energy here, the unknown ones too.
float energyPerSecond(const Weapons& weapons)
{
    // With a total fire rate of 2 and 3 heat per shot, cooling type 1 gives 6 and cooling type 0
    // gives 0.
    return weapons.coolingType == 0 ? 0.0f : weapons.getTotalFireRate() * weapons.heatPerShot;
}

// Handles the values that fit no table: a count, two results pushed as objects, and two figures
// calculated in this file.
bool readOtherValue(lua_State* state, const Weapons& weapons, uint32_t key)
{
    // The case labels are hashes computed at compile time, so two names here with equal hashes
    // would not compile.
    switch (key)
    {
    case stringHashOf("numWeapons"):
        pushPropertyValue(state, int32_t(weapons.getWeapons().size()));
        return true;
    case stringHashOf("material"):
        push(state, weapons.getMaterial());
        return true;
    case stringHashOf("rarity"):
        push(state, weapons.getRarity());
        return true;
    case stringHashOf("energyPerSecond"):
        pushPropertyValue(state, energyPerSecond(weapons));
        return true;
    case stringHashOf("energyIncreasePerSecond"):
        // Negative when cooling outruns the use: 6 energy per second with a cooling rate of 8
        // gives -2. Cooling type 0 is tested again so that its cooling rate is not subtracted from
        // 0.
        pushPropertyValue(state, weapons.coolingType == 0 ? 0.0f : energyPerSecond(weapons) - weapons.coolingRate);
        return true;
    default:
        return false;
    }
}

bool readField(lua_State* state, const Weapons& weapons, uint32_t key)
{
    // The || chain stops at the first table that knows the key, so one value at most is pushed.
    return readMemberProperty(state, weapons, writableNumbers, key) ||
           readMemberProperty(state, weapons, writableIntegers, key) ||
           readMemberProperty(state, weapons, writableFlags, key) ||
           readMemberProperty(state, weapons, writableTexts, key) ||
           readMemberProperty(state, weapons, readOnlyNumbers, key);
}

bool readComputed(lua_State* state, const Weapons& weapons, uint32_t key)
{
    return readGetterProperty(state, weapons, computedNumbers, key) ||
           readGetterProperty(state, weapons, computedIntegers, key) ||
           readGetterProperty(state, weapons, computedFlags, key) ||
           readGetterProperty(state, weapons, computedTexts, key) || readOtherValue(state, weapons, key);
}

// The key is compared before position 3 is read, so an unknown key returns false instead of
// failing over the type of its value.
bool writeFiring(lua_State* state, Weapons& weapons, uint32_t key)
{
    if (key != stringHashOf("firing"))
        return false;
    weapons.setFiring(getBool(state, 3));
    return true;
}

} // namespace armedObjectProperties

bool readArmedObjectProperty(lua_State* state, const cp::Weapons& weapons, uint32_t key)
{
    using namespace armedObjectProperties;
    return readField(state, weapons, key) || readComputed(state, weapons, key);
}

// The read-only and computed tables are left out on purpose: a key such as heat or dps gets false
// here although it can be read.
bool writeArmedObjectProperty(lua_State* state, cp::Weapons& weapons, uint32_t key)
{
    using namespace armedObjectProperties;
    return writeMemberProperty(state, weapons, writableNumbers, key) ||
           writeMemberProperty(state, weapons, writableIntegers, key) ||
           writeMemberProperty(state, weapons, writableFlags, key) ||
           writeMemberProperty(state, weapons, writableTexts, key) || writeFiring(state, weapons, key);
}
