// The eleven kinds of weapon by number, with what every weapon of a kind
// shows and sounds like and the kind of shot it fires.
//
// The numbers are stable: turret generation takes them as arguments, the
// turret bonus tables are keyed by them and scripts see them, so a kind is
// never renumbered.
//
// Constant data: safe to read from any thread.
#pragma once

#include <cstdint>
#include <vector>

enum class WeaponType : int32_t
{
    ChainGun = 0,
    Laser = 1,
    MiningLaser = 2,
    PlasmaGun = 3,
    RocketLauncher = 4,
    Cannon = 5,
    RailGun = 6,
    RepairBeam = 7,
    Bolter = 8,
    LightningGun = 9,
    ForceGun = 10,
};

// The fixed look and sound of one kind; the weapon fields of the same names
// take these values.
struct WeaponTypeInfo
{
    const char* name;
    // Put before the item's name in lists, e.g. "Mining" Turret.
    const char* prefix;
    const char* icon;
    const char* sound;
    int32_t appearance;
    // A beam, else a projectile.
    bool firesBeam;
};

// Throws std::invalid_argument "unknown weapon type: <number>" outside 0..10.
const WeaponTypeInfo& weaponTypeInfo(WeaponType type);

// 0 to 10 in ascending order.
std::vector<int> allWeaponTypes();
// The kinds that make armed turrets, in the order a random pick indexes:
// Chaingun, Plasma Gun, Laser, Rocket Launcher, Railgun, Cannon, Bolter,
// Lightning Gun. Mining, repair and force weapons are not among them.
std::vector<int> armedWeaponTypes();
