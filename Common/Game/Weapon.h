// One gun of a turret: where it sits on its holder, how often and how far it
// fires, how it looks and sounds, and the shot it fires (a projectile or a
// beam carrying the damage and effects as shot components).
//
// Units: positions in the holder's frame (local position) and in the
// weapon's own frame (shot position), in plan units; fire delay in seconds
// between two salvos; shield penetration is a probability per shot.
//
// A plain value: a copy copies every field, the owner pointer included, and
// holds its own copy of the shot. The owner is the weapon component whose
// list holds the weapon; it is not owned and may be null.
//
// Table form, at the table's current row (saveToTable creates missing
// columns): "material", "rarity" (int), "local_position", "shot_position"
// (vec3), "fire_delay", "reach", "recoil", "shield_penetration" (float),
// "shots", "appearance", "visual_seed" (int), "continuous", "seeker" (bool),
// "icon", "name", "prefix", "sound" (text), "shot_type" (int: 0 projectile,
// 1 beam), then the shot's own columns (ShotPersistence.h). A missing column
// reads as its default: rarity -1 (Petty), fire delay 1.0, shots 1, shot
// type 0, every other value 0, false or empty. Shot type 0 or 1 reads a
// fresh shot of that kind; any other value keeps the held shot.
//
// Stream form (little-endian): material (1 byte), rarity (1 signed byte),
// local and shot position (3 float32 each), fire delay, reach, recoil, shield
// penetration (float32 each), shots, appearance, visual seed (int32 each),
// continuous and seeker (1 byte each), icon, name, prefix, sound (uint32
// length and the bytes each), shot tag (1 byte: 0 projectile, 1 beam), then
// the shot (writeShot). 73 bytes before the shot when the texts are empty. A
// tag other than 0 and 1 reads nothing more and keeps the held shot.
//
// Errors, in tables and streams alike: a material outside 0..6 throws
// std::invalid_argument "Invalid material type: <value>" (a stream byte is
// signed, so 0x80 and above give a negative value); a column of another
// element type throws std::bad_cast; a short stream throws
// std::out_of_range; a damaged shot throws as its reader does. The fields
// read before the failure keep their new values, the others stay.
//
// Threads: one thread at a time per weapon; no lock.
#pragma once

#include "Game/ShotHolder.h"
#include "Plans/Material.h"
#include "Utilities/Matrix.h"
#include "Utilities/Rarity.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

class DataTable;
class IInDataStream;
class IOutDataStream;

namespace cp
{
class Weapons;
} // namespace cp

class Weapon
{
public:
    // Material tier 0, rarity Common, fire delay 0, one shot per salvo, empty
    // texts and a default projectile.
    explicit Weapon(cp::Weapons* owner = nullptr);

    // Has damage and no mining efficiency above 0.
    bool isArmed() const;
    // No damage, or a mining efficiency above 0.
    bool isUnarmed() const;
    // Damage × shots / fire delay.
    float dps() const;

    // transform = the translation by the local position, then the owner's
    // holder frame; without an owner the translation alone.
    void updateTransform();
    // One salvo: when the owner reports the line of fire free (a ray from one
    // unit in front of the muzzle, 1000 along the look axis), fireShot from
    // the muzzle along the look axis once per shot; otherwise nothing.
    void fire();
    // A copy of the held shot in the scene of the owner's entity, at origin
    // along direction, owned by the holder's craft and faction; a seeker's
    // projectile aims at the craft's selected object, a continuous beam gets
    // shape 0. With the shield penetration as probability (one draw of the
    // thread's generator) the shot gains the shield-penetration component.
    // Then the owner tells its fire receivers. Nothing without an owner in a
    // scene.
    void fireShot(const glm::vec3& origin, const glm::vec3& direction);

    // Equal in every property a player can see: the transform, local position
    // and shot position are ignored, decimals count as equal within 0.01.
    bool propertiesEqual(const Weapon& other) const;

    static void saveToTable(DataTable& table, const Weapon& weapon);
    static void loadFromTable(const DataTable& table, Weapon& weapon);

    cp::Weapons* owner;
    // The current world transform, kept up to date by the owner.
    Matrix transform;
    Material material;
    Rarity rarity;
    glm::vec3 localPosition{0.0f};
    glm::vec3 shotPosition{0.0f};
    float fireDelay = 0.0f;
    float reach = 0.0f;
    // Impulse against the shot direction, per shot.
    float recoil = 0.0f;
    float shieldPenetration = 0.0f;
    int32_t shots = 1;
    int32_t appearance = 0;
    // Seeds the weapon's look and picks the variant of its firing sound.
    int32_t visualSeed = 0;
    bool continuous = false;
    // Projectiles take the craft's selected object as their target.
    bool seeker = false;
    std::string icon;
    std::string name;
    std::string prefix;
    // The sound group played on firing; continuous weapons play none.
    std::string sound;
    ShotHolder shot;
};

IOutDataStream& operator<<(IOutDataStream& stream, const Weapon& weapon);
IInDataStream& operator>>(IInDataStream& stream, Weapon& weapon);
