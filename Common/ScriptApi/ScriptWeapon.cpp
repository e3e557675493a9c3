/*
 * Publishes weapons to Lua as objects that each hold their own copy of a Weapon, and the weapon
 * types as a table of named integers. Registrar objects at namespace scope add the functions to
 * the two type infos while static objects are initialized, in the order of their definitions.
 * Property access runs from the __index and __newindex functions through readWeapon and
 * writeWeapon to the shared property functions; the methods work on the weapon directly.
 */
#include "ScriptWeapon.h"

#include "Game/WeaponType.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "ScriptApi/ScriptWeaponProperties.h"
#include "Scripting/ArgumentChecks.h"
#include "Scripting/ConstructorGuard.h"
#include "Scripting/EnumLookup.h"
#include "Scripting/NativePush.h"
#include "Scripting/PropertyDispatch.h"
#include "Scripting/ScriptAPIContents.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptGetterRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/ScriptSetterRegistrar.h"
#include "Scripting/TruthValue.h"
#include "Scripting/UserObjectMaker.h"

#include <lua.hpp>

using namespace Scripting;

ScriptWeapon::ScriptWeapon(const Weapon& weapon) : Weapon(weapon)
{
    // The component that held the original keeps it; this copy is the script's.
    owner = nullptr;
}

void ScriptWeapon::serialize(IOutDataStream& stream) const
{
    // The cast picks the stream operator of the Weapon base, so nothing of the other two bases is
    // written. deserialize has to read the same form.
    stream << static_cast<const Weapon&>(*this);
}

void ScriptWeapon::deserialize(IInDataStream& stream)
{
    stream >> static_cast<Weapon&>(*this);
}

int Scripting::push(lua_State* state, const Weapon& weapon)
{
    return pushNew<ScriptWeapon>(state, weapon);
}

namespace
{

// Weapon

ScriptTypeInfo weaponInfo("Weapon", "Vantrel.ScriptWeapon", sizeof(ScriptWeapon),
                          {"", guardedConstructor<ScriptWeapon>}, {"", collectUserObject<ScriptWeapon>});
UserObjectMaker<ScriptWeapon> weaponMaker;

int weaponPropertiesEqual(lua_State* state)
{
    const ScriptWeapon& weapon = *checkUserObject<ScriptWeapon>(state, 1);
    // Position 1 is checked before position 2, and both must be Weapon objects.
    return pushTruth(state, weapon.propertiesEqual(*checkUserObject<ScriptWeapon>(state, 2)));
}

int weaponSetProjectile(lua_State* state)
{
    ScriptWeapon& weapon = *checkUserObject<ScriptWeapon>(state, 1);
    // Without this test a repeated call would replace the projectile and lose values the script
    // has set, such as projectileSize.
    if (weapon.shot.getProjectile() == nullptr)
        weapon.shot.setProjectile(Projectile());
    return 0;
}

int weaponSetBeam(lua_State* state)
{
    ScriptWeapon& weapon = *checkUserObject<ScriptWeapon>(state, 1);
    // Once the beam is set, the beam properties give values and the projectile properties read as
    // nil.
    if (weapon.shot.getBeam() == nullptr)
        weapon.shot.setBeam(Beam());
    return 0;
}

// Adapts the property function, which takes a const Weapon, to the signature that indexProperty
// needs for ScriptWeapon.
bool readWeapon(lua_State* state, ScriptWeapon& weapon, uint32_t key)
{
    return readWeaponProperty(state, weapon, key);
}

bool writeWeapon(lua_State* state, ScriptWeapon& weapon, uint32_t key)
{
    return writeWeaponProperty(state, weapon, key);
}

const auto weaponIndex = indexProperty<ScriptWeapon, readWeapon>;
const auto weaponNewIndex = newIndexProperty<ScriptWeapon, writeWeapon>;

// The registrars take weaponInfo by reference, so it must be defined above them. scriptMethodsEnd
// is registered last; a new method belongs before it.
ScriptConstructorRegistrar weaponConstructor(weaponInfo, {"", guardedConstructor<ScriptWeapon>});
ScriptMethodRegistrar weaponPropertiesEqualMethod(weaponInfo, {"propertiesEqual", weaponPropertiesEqual});
ScriptMethodRegistrar weaponSetProjectileMethod(weaponInfo, {"setProjectile", weaponSetProjectile});
ScriptMethodRegistrar weaponSetBeamMethod(weaponInfo, {"setBeam", weaponSetBeam});
ScriptGetterRegistrar weaponGetter(weaponInfo, {"__index", weaponIndex}, weaponIndex);
ScriptSetterRegistrar weaponSetter(weaponInfo, {"__newindex", weaponNewIndex}, weaponNewIndex);
ScriptMethodRegistrar weaponEnd(weaponInfo, scriptMethodsEnd);

// WeaponType

ScriptTypeInfo weaponTypeTableInfo("WeaponType", "Vantrel.ScriptWeaponType", 1);

// The numbers come from the enum, so renumbering it changes what scripts see. A new weapon type
// needs a row here before scripts can name it.
constexpr EnumKey weaponTypeKeys[] = {
    {"ChainGun", int64_t(WeaponType::ChainGun)},
    {"Laser", int64_t(WeaponType::Laser)},
    {"MiningLaser", int64_t(WeaponType::MiningLaser)},
    {"PlasmaGun", int64_t(WeaponType::PlasmaGun)},
    {"RocketLauncher", int64_t(WeaponType::RocketLauncher)},
    {"Cannon", int64_t(WeaponType::Cannon)},
    {"RailGun", int64_t(WeaponType::RailGun)},
    {"RepairBeam", int64_t(WeaponType::RepairBeam)},
    {"Bolter", int64_t(WeaponType::Bolter)},
    {"LightningGun", int64_t(WeaponType::LightningGun)},
    {"ForceGun", int64_t(WeaponType::ForceGun)},
};

int weaponTypeIndex(lua_State* state)
{
    return lookUpEnumKey(state, weaponTypeTableInfo.name, weaponTypeKeys);
}

ScriptMethodRegistrar weaponTypeIndexMethod(weaponTypeTableInfo, {"__index", weaponTypeIndex});
ScriptMethodRegistrar weaponTypeEnd(weaponTypeTableInfo, scriptMethodsEnd);

ScriptAPITypeRegistrar<ScriptWeapon> weaponInScripts(ScriptAPILayer::Common, 25);
ScriptAPITypeRegistrar<ScriptWeaponType> weaponTypeInScripts(ScriptAPILayer::Common, 19);

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<ScriptWeapon>()
{
    return &weaponInfo;
}

// ScriptWeaponType is only declared and serves as a tag that selects this specialization; no
// object of it is needed.
template <> ScriptTypeInfo* scriptTypeInfo<ScriptWeaponType>()
{
    return &weaponTypeTableInfo;
}
