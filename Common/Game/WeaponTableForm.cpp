/*
 * Saves a weapon as named columns of a table and loads it again. The weapon's own fields and its
 * shot share one table, with the column "shot_type" telling which kind of shot to rebuild. Since
 * columns are found by name, their order is free, but a name must be spelled alike in saving and
 * loading.
 */
#include "Weapon.h"

#include "Persistence/DataTable.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/ShotPersistence.h"

namespace weaponTableForm
{
// Stored in the column "shot_type", so neither number may change while saved rows exist.
constexpr int32_t projectileShot = 0;
constexpr int32_t beamShot = 1;

void saveFields(DataTable& table, const Weapon& weapon)
{
    // Only the tier and the rarity value are kept; loadFields rebuilds both objects from these
    // numbers.
    table.set("material", int(weapon.material.tier));
    table.set("rarity", int(weapon.rarity.value));
    table.set("local_position", weapon.localPosition);
    table.set("shot_position", weapon.shotPosition);
    table.set("fire_delay", weapon.fireDelay);
    table.set("reach", weapon.reach);
    table.set("recoil", weapon.recoil);
    table.set("shield_penetration", weapon.shieldPenetration);
    table.set("shots", int(weapon.shots));
    table.set("appearance", int(weapon.appearance));
    table.set("visual_seed", int(weapon.visualSeed));
    table.set("continuous", weapon.continuous);
    table.set("seeker", weapon.seeker);
    table.set("icon", weapon.icon);
    table.set("name", weapon.name);
    table.set("prefix", weapon.prefix);
    table.set("sound", weapon.sound);
}

// Rows written before a column existed read the defaults of those days:
// hence Petty and one salvo a second rather than a new weapon's values.
void loadFields(const DataTable& table, Weapon& weapon)
{
    weapon.material = Material(table.get("material", 0));
    weapon.rarity = Rarity(table.get("rarity", -1));
    weapon.localPosition = table.get("local_position", glm::vec3(0.0f));
    weapon.shotPosition = table.get("shot_position", glm::vec3(0.0f));
    weapon.fireDelay = table.get("fire_delay", 1.0f);
    weapon.reach = table.get("reach", 0.0f);
    weapon.recoil = table.get("recoil", 0.0f);
    weapon.shieldPenetration = table.get("shield_penetration", 0.0f);
    weapon.shots = table.get("shots", 1);
    weapon.appearance = table.get("appearance", 0);
    weapon.visualSeed = table.get("visual_seed", 0);
    weapon.continuous = table.get("continuous", false);
    weapon.seeker = table.get("seeker", false);
    weapon.icon = table.get("icon", "");
    weapon.name = table.get("name", "");
    weapon.prefix = table.get("prefix", "");
    weapon.sound = table.get("sound", "");
}

// The kind is written beside the shot's values, as loadHeldShot must know it before it can choose
// what to build.
void saveHeldShot(DataTable& table, const ShotHolder& shot)
{
    if (const Beam* beam = shot.getBeam())
    {
        table.set("shot_type", int(beamShot));
        saveShotTable(table, *beam);
        return;
    }
    table.set("shot_type", int(projectileShot));
    saveShotTable(table, *shot.getProjectile());
}

void loadHeldShot(const DataTable& table, ShotHolder& shot)
{
    // A row without the column counts as a projectile. A number other than 0 or 1 leaves the held
    // shot untouched.
    const int type = table.get("shot_type", int(projectileShot));
    if (type == projectileShot)
    {
        Projectile projectile;
        loadShotTable(table, projectile);
        shot.setProjectile(projectile);
    }
    else if (type == beamShot)
    {
        Beam beam;
        loadShotTable(table, beam);
        shot.setBeam(beam);
    }
}
} // namespace weaponTableForm

void Weapon::saveToTable(DataTable& table, const Weapon& weapon)
{
    weaponTableForm::saveFields(table, weapon);
    weaponTableForm::saveHeldShot(table, weapon.shot);
}

// Works on an existing weapon: a field whose column is absent takes the default of loadFields, it
// does not keep its earlier value.
void Weapon::loadFromTable(const DataTable& table, Weapon& weapon)
{
    weaponTableForm::loadFields(table, weapon);
    weaponTableForm::loadHeldShot(table, weapon.shot);
}
